# The game as a web page, built with Emscripten (`emcmake cmake`, see
# `make web`): build-web/index.js and index.wasm with the game, and its
# configuration and fonts packed in index.data beside them; scripts/web_site.mjs
# then makes the site of these (`make web` runs it). The libraries are the static ones scripts/web_libs.sh
# builds from Debian's source packages, linked by path (a -l flag would switch
# on one of Emscripten's downloading ports).

set(KIVRA_WEB_LIBS "" CACHE PATH "Install prefix of the web libraries (scripts/web_libs.sh)")
set(web_libraries SDL2_ttf harfbuzz SDL2_image SDL2_mixer freetype SDL2)
foreach(library ${web_libraries})
  if(NOT EXISTS "${KIVRA_WEB_LIBS}/lib/lib${library}.a")
    message(FATAL_ERROR "lib${library}.a is not in KIVRA_WEB_LIBS='${KIVRA_WEB_LIBS}'; run scripts/web_libs.sh")
  endif()
endforeach()

# nlohmann/json is header-only: Debian's copy is taken into the build tree
# (the whole system include folder would bring the desktop's C library).
find_path(KIVRA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KIVRA_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found; install nlohmann-json3-dev (scripts/deps.sh)")
endif()
file(COPY ${KIVRA_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/include)

# Every source but the desktop's own (fontconfig, the sleeping loop, fsync only).
file(GLOB_RECURSE KIVRA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KIVRA_SOURCES EXCLUDE REGEX "/desktop_[^/]*\\.cpp$")

# The art cache in the browser's storage is named by the sources that made
# it: a change to any of them names a new one (CMake runs again on a change).
file(GLOB_RECURSE key_files ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT key_files)
set(key_text "")
foreach(key_file ${key_files})
  file(MD5 ${key_file} file_hash)
  string(APPEND key_text "${file_hash}")
endforeach()
string(MD5 program_key "${key_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${key_files})

# The fonts, found on this machine by family and style as the desktop finds
# them, packed under /fonts with a table the game looks them up in.
find_program(FC_MATCH fc-match REQUIRED)
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is not installed; install the Debian package fonttools (scripts/web_deps.sh)")
endif()
set(font_letters "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2193,U+2212,U+2264-2265")
set(pack_dir ${CMAKE_BINARY_DIR}/pack)
file(REMOVE_RECURSE ${pack_dir}/fonts)
file(MAKE_DIRECTORY ${pack_dir}/fonts)
set(font_table "")
foreach(face "League Spartan|Bold|fonts-league-spartan" "Lato|Bold|fonts-lato" "Lato|Regular|fonts-lato")
  string(REPLACE "|" ";" face_parts "${face}")
  list(GET face_parts 0 family)
  list(GET face_parts 1 style)
  list(GET face_parts 2 package)
  execute_process(COMMAND ${FC_MATCH} -f "%{family[0]}\n%{file}" "${family}:style=${style}"
                  OUTPUT_VARIABLE match RESULT_VARIABLE status)
  string(REPLACE "\n" ";" match_parts "${match}")
  list(LENGTH match_parts match_count)
  if(NOT status EQUAL 0 OR match_count LESS 2)
    message(FATAL_ERROR "fc-match could not look up ${family} ${style}")
  endif()
  list(GET match_parts 0 matched_family)
  list(GET match_parts 1 matched_file)
  if(NOT matched_family STREQUAL family)
    message(FATAL_ERROR "the font ${family} ${style} is not installed; install the Debian package ${package}")
  endif()
  get_filename_component(font_name ${matched_file} NAME)
  # Only the letters the game can show travel with the page: Latin with its
  # accents, punctuation, the currency and arrow signs. A font is mostly the
  # other scripts' letters, and the page loads over a phone's network.
  execute_process(COMMAND ${PYFTSUBSET} ${matched_file} --output-file=${pack_dir}/fonts/${font_name}
                          "--unicodes=${font_letters}" "--layout-features=*"
                  RESULT_VARIABLE status ERROR_VARIABLE subset_error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pyftsubset could not cut ${matched_file}: ${subset_error}")
  endif()
  string(APPEND font_table "${family}\t${style}\t/fonts/${font_name}\n")
  list(APPEND packed_fonts ${pack_dir}/fonts/${font_name})
endforeach()
file(WRITE ${pack_dir}/fonts/fonts.tsv "${font_table}")

file(WRITE ${CMAKE_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(kivra_web ${KIVRA_SOURCES})
set_target_properties(kivra_web PROPERTIES OUTPUT_NAME index SUFFIX ".js")
target_include_directories(kivra_web PRIVATE ${CMAKE_SOURCE_DIR}/src ${KIVRA_WEB_LIBS}/include/SDL2
                           ${KIVRA_WEB_LIBS}/include ${CMAKE_BINARY_DIR}/include)
target_compile_definitions(kivra_web PRIVATE KIVRA_PROGRAM_KEY="web-${program_key}")
# How the game's code is optimised. -O2: against it, -Os makes a wasm about
# a twentieth smaller once compressed, but its frames and its first start
# run slower (the software canvas's pixel loops keep -O3 in every build).
set(KIVRA_WEB_OPTIMISE -O2 CACHE STRING "Emscripten's optimisation flag for the game (-O2, -Os, -O3)")
target_compile_options(kivra_web PRIVATE -Wall -Wextra ${KIVRA_WEB_OPTIMISE})
# The software image's pixel loops, wide: WebAssembly's 128-bit SIMD runs
# the SSE2 forms of the desktop's loops (Emscripten maps those intrinsics).
set(web_pixel_sources software_canvas.cpp pixel_rows.cpp image_passes.cpp pending_clear.cpp simd_level.cpp)
list(TRANSFORM web_pixel_sources PREPEND ${CMAKE_SOURCE_DIR}/src/platform/draw/software/)
# (No memcpy builtin: the copy loop stays a loop, not a call to the C library.)
set_source_files_properties(${web_pixel_sources} PROPERTIES COMPILE_OPTIONS "-O3;-msimd128;-msse2;-fno-builtin-memcpy")
# And the page's copy of the picture, in its own byte order, with its changed rows.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/window/page_picture.cpp PROPERTIES COMPILE_OPTIONS
                            "-O3;-msimd128;-msse2")
foreach(library ${web_libraries})
  target_link_libraries(kivra_web PRIVATE ${KIVRA_WEB_LIBS}/lib/lib${library}.a)
endforeach()
set(web_dir ${CMAKE_SOURCE_DIR}/web)
# For profiling the page (bench/web/start_tasks.mjs): the wasm keeps its
# functions' names, so the browser's profiler shows them.
option(KIVRA_WEB_PROFILING "Keep the function names in the wasm for the browser's profiler" OFF)
if(KIVRA_WEB_PROFILING)
  target_link_options(kivra_web PRIVATE --profiling-funcs)
endif()
target_link_options(kivra_web PRIVATE
  ${KIVRA_WEB_OPTIMISE}
  -msimd128
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=5242880
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The game's function names beside the build (index.js.symbols), for
  # reading a browser profile of the page (bench/web/profile_web.mjs).
  --emit-symbol-map
  "-sEXPORTED_FUNCTIONS=[_main,_kivra_page_visible,_kivra_hold,_kivra_step,_kivra_state_json,_kivra_page_cover,_kivra_storage_failed,_kivra_paint_section,_kivra_painted_size,_kivra_section_room,_kivra_section_arrived,_kivra_paint_here,_kivra_open_sound]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
  # SDL's audio on the web calls these from JavaScript (read from a file:
  # CMake would double the dollar signs on the command line).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json
  # SHELL: keeps a repeated flag; CMake would fold it into one.
  "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--pre-js ${web_dir}/art_cache.js"
  "SHELL:--pre-js ${web_dir}/painter.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config"
  "SHELL:--preload-file ${pack_dir}/fonts@/fonts")
set_property(TARGET kivra_web APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js ${web_dir}/art_cache.js ${web_dir}/painter.js
             ${CMAKE_SOURCE_DIR}/config/kivra.json ${packed_fonts})
