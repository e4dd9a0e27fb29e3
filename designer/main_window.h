// The designer's start-up and its main window: the toolbar, the canvas and the
// page navigation, with the ids every other window of the designer keeps clear of.
#pragma once

#include <string>

namespace designer {

// Window ids: the main window, the Add and Delete windows, the property windows.
constexpr int kMainWindow = 1;
constexpr int kListWindow = 2;
constexpr int kPropertyWindow = 3;

// Buttons of the main window.
constexpr int kNewButton = 1;
constexpr int kOpenButton = 2;
constexpr int kSaveButton = 3;
constexpr int kAddButton = 4;
constexpr int kRefreshButton = 5;
constexpr int kDeleteButton = 6;
constexpr int kExitButton = 7;
constexpr int kPreviousPageButton = 20;
constexpr int kNextPageButton = 21;
constexpr int kShowButton = 22;
constexpr int kUndoButton = 23;
constexpr int kRedoButton = 24;
constexpr int kDrawButton = 25;  // the page editor
constexpr int kPagesButton = 26;
// Buttons of the dialogs.
constexpr int kAddKindButton = 8;       // Add window
constexpr int kAddObjectButton = 9;     // property windows
constexpr int kBrowseButton = 15;       // Font, Bitmap and Icon windows: "Browse"
constexpr int kDeleteEntryButton = 11;  // Delete window
constexpr int kEditEntryButton = 12;    // Delete window: "Edit"
constexpr int kEarlierButton = 13;      // Delete window: "Earlier"
constexpr int kLaterButton = 14;        // Delete window: "Later"

constexpr int kCanvasRectangle = 101;
constexpr int kBackdropRectangle = 102;
constexpr int kSelectionFrame = 103;  // the dotted frame round the selected object
constexpr int kPageLabel = 103;
constexpr int kKindList = 1;  // the list of the Add and of the Delete window

// The start-up: toolkit tables, graphics mode, the bare screen saved as "TEMP",
// the pointer, the presentation's start-up state, the main window, one redraw.
void StartDesigner();

// The whole program: the start-up, the presentation startFile when one is
// named, the offer of a recovery copy left by an earlier run, then the
// command loop until the run ends.
void RunDesigner(const std::string& startFile);

}  // namespace designer
