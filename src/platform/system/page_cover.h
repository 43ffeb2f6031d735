#pragma once
// What keeps the game from being played where it runs just now, besides the
// page or window being hidden: a phone held sideways, or the saves taken by
// the same game open in another browser tab. The game covers its view with a
// card saying so and stands still under it, as in the background; a tab
// whose saves are elsewhere reads and writes none of them.
namespace platform {

struct PageCover {
  bool sideways = false;   // a phone held in landscape
  bool elsewhere = false;  // another tab plays and keeps the saves
  bool any() const { return sideways || elsewhere; }
};

// The page's current cover; a desktop window is never covered.
const PageCover& page_cover();
void set_page_cover(const PageCover& cover);

// Takes the saves over from the other tab, which stops and hands them on
// once its last save is stored; the page then starts afresh on them. Nothing
// happens where there is no other tab.
void play_here();

}  // namespace platform
