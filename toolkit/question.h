// A question window: one line and a row of push buttons over the active
// window, answered by one of the buttons, or put aside by its close box or
// Escape.
#pragma once

#include <span>
#include <string_view>

namespace toolkit {

struct QuestionButton {
  std::string_view caption;
  int x;  // window-relative, on the row at y 60
  int id;
};

struct Question {
  int x1, y1, x2, y2;
  std::string_view title;
  std::string_view text;  // the label at (15, 30)
  std::span<const QuestionButton> buttons;
};

constexpr int kQuestionLabel = 109;  // the label id of every question

// Opens the question as the window above the active one, runs the input pass
// until it is answered, and closes it, putting back the screen it covered.
// Answers the id of the button pressed, or 0 for the close box and Escape.
// Keys other than Escape go nowhere. Without a window id above the active
// one there is no question: 0.
int AskQuestion(const Question& question);

}  // namespace toolkit
