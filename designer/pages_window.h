// The Pages window: every page of the presentation as a thumbnail, in rows of
// four, three rows at a time; a page is chosen, gone to, inserted after,
// copied, deleted and moved from here.
#pragma once

#include "designer/page_thumbnails.h"

namespace designer {

// Buttons of the Pages window (window 2).
constexpr int kInsertPageButton = 34;
constexpr int kCopyPageButton = 35;
constexpr int kDeletePageButton = 36;
constexpr int kPageEarlierButton = 37;
constexpr int kPageLaterButton = 38;
constexpr int kScrollUpButton = 39;
constexpr int kScrollDownButton = 40;

// The layout, in the window's control coordinates (the window covers the
// screen, so these are screen pixels too): the thumbnail of the k-th page
// shown (k = 0..11) has its top-left corner at (kGridX + kCellWidth * (k mod 4),
// kGridY + kCellHeight * (k div 4)), its page number centred in the 13 rows
// from kNumberY below its top.
constexpr int kGridX = 12;
constexpr int kGridY = 40;
constexpr int kCellWidth = 140;
constexpr int kCellHeight = 120;
constexpr int kNumberY = 99;
constexpr int kPagesShown = 12;

struct PagesWindowState {
  PageThumbnails thumbnails;
  int topRow = 0;       // the row of pages shown first (pages 4 * topRow + 1 ...)
  int chosen = 1;       // the page the frame is round
  int shownBefore = 1;  // the page the main window showed, followed through the changes
  int lastClickPage = 0;
  long long lastClickTime = 0;
};

PagesWindowState& PagesWindow();

// The window opened on the current page, every page's thumbnail drawn.
void OpenPagesWindow();
// "Pages" and F7: opens the window and runs it until it closes, by going to a
// page (double click, Enter) or by Escape and the close box (the page shown
// before stays).
void RunPagesWindow();

}  // namespace designer
