#pragma once
// The eight save files in the game's working directory. Each has one import,
// which reads it whole into the game state, and one export, which rewrites
// it whole from the game state; every writer calls the export right after
// its change. A missing file reads as zeros and empty lists, and the readers
// repair what would stop the game: every value is clamped to the range the
// game can use before anything is worked out from it. Without a storage
// service the imports see missing files and the exports write nothing.
//
// A failed write is never lost: the file is written again, from the game
// state, at every later save until it holds, and the player sees a notice.
// The money file, item2 to item4, rd.txt and freepack.txt are written as one unit, so
// money never parts from what it bought. Callers need do nothing more than
// call the export right after their change, money and all.
//
//   item1.txt     money
//   item2.txt     player record (13 lines)
//   item3.txt     team (10 lines) and dog yard (one dog id per line)
//   item4.txt     sled yard (one sled id per line)
//   item5.txt     developer flag
//   settings.txt  settings (7 lines)
//   launched.txt  launch counter
//   rd.txt        redeemed reward codes, one per line, as typed
//   freepack.txt  the local day the store's free repair kits were last taken

// What the banner says when a damaged save file was put back from the last
// good copy kept beside it (NAME.good, written after every save of NAME).
inline constexpr const char* damaged_save_restored = "A damaged save was restored from its last good copy";

void io_import_money();
void io_export_money();
void io_import_player();
void io_export_player();
void io_import_dogs();
void io_export_dogs();
void io_import_sleds();
void io_export_sleds();
void io_import_dev();
void io_export_dev();
void io_import_settings();
void io_export_settings();
void io_import_launches();
void io_export_launches();
void io_import_redeemed();
void io_export_redeemed();
void io_import_freepack();
void io_export_freepack();

// True while a save that failed waits for its next attempt.
bool io_saves_pending();
// Writes every save that failed again, now (when the game goes to the
// background or quits). True when nothing is left pending.
bool io_retry_saves();
// Called once a frame: while a save is pending it is tried again every
// `save_retry_frames` frames, so space that comes back is used even when
// the player changes nothing more.
void io_saves_frame();
inline constexpr int save_retry_frames = 180;  // 3 s

// While a frame is made its saves are held and written together once the
// frame is shown, so a frame that saves is not kept from the screen by the
// disk. Each file is written whole as ever, from the game state as it then
// stands; a crash before that leaves the old file whole. Till then the game
// state is newer than the held files, and importing them keeps it.
void io_hold_saves();
void io_write_held_saves();
// Deletes every save file but settings.txt, so look, sound and controls
// survive "Reset Player Data". A mark file (reset.txt) is written first and
// stays until a new game has been written in full (io_reset_done: at once,
// or once the saves still pending hold), so a kill part-way through is
// finished at the next start-up; when even the mark cannot be written,
// nothing is deleted.
void io_reset();
bool io_reset_pending();
void io_mark_reset();
void io_reset_done();
