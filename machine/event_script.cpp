/*
 * Turns the text of an input script into a flat list of timed steps and plays them against a clock
 * that counts input reads. ParseEventScript gives each line that is not blank or a comment to a
 * LineParser, which appends one or more ScriptStep records. StartEventScript installs such a list,
 * and TickEventScript then applies the steps as they come due, through the mouse, keyboard and
 * window calls. Playback and TakeScriptSelect share the one ScriptState, so a select answer can be
 * taken before or after its step comes due. Parsing does not touch that state.
 */
#include "machine/event_script.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

#include "files/message_text.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"
#include "machine/run.h"

namespace machine {

namespace {

ScriptState script;

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// Names are in lower case because Key lowers the word before the lookup. Each entry sets either a
// character code or a scan code and leaves the other 0.
constexpr NamedKey kKeyNames[] = {
    {"enter", {kEnter, 0}},
    {"backspace", {kBackspace, 0}},
    {"escape", {kEscape, 0}},
    {"tab", {kTab, 0}},
    {"shift+tab", {0, scan::kShiftTab}},
    {"space", {' ', 0}},
    {"up", {0, scan::kUp}},
    {"down", {0, scan::kDown}},
    {"left", {0, scan::kLeft}},
    {"right", {0, scan::kRight}},
    {"shift+up", {0, scan::kShiftUp}},
    {"shift+down", {0, scan::kShiftDown}},
    {"shift+left", {0, scan::kShiftLeft}},
    {"shift+right", {0, scan::kShiftRight}},
    {"home", {0, scan::kHome}},
    {"end", {0, scan::kEnd}},
    {"pageup", {0, scan::kPageUp}},
    {"pagedown", {0, scan::kPageDown}},
    {"insert", {0, scan::kInsert}},
    {"delete", {0, scan::kDelete}},
};

// Shown in the error message of Key. It is written by hand, so a name added to the table or to
// KeyNamed has to be added here too.
constexpr std::string_view kKeyNameList =
    "enter, backspace, escape, tab, shift+tab, space, up, down, left, right, shift+up, "
    "shift+down, shift+left, shift+right, home, end, pageup, pagedown, "
    "insert, delete, f1 to f10, ctrl+a to ctrl+z";

// A key by its name: one of the table's, a function key f1..f10, or a
// letter held with Ctrl (ctrl+a..ctrl+z, the characters 1..26).
std::optional<KeyCode> KeyNamed(std::string_view name) {
  for (const NamedKey& k : kKeyNames) {
    if (k.name == name) return k.key;
  }
  constexpr std::string_view kCtrl = "ctrl+";
  if (name.size() == kCtrl.size() + 1 && name.substr(0, kCtrl.size()) == kCtrl) {
    const char letter = name.back();
    if (letter >= 'a' && letter <= 'z') return KeyCode{static_cast<uint8_t>(letter - 'a' + 1), 0};
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The number has to reach the end of the word, so "f1x" is refused, and the test for a leading
    // zero refuses "f01". f10 gives kF1 + 9 = 68.
    if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10 &&
        name[1] != '0')
      return KeyCode{0, static_cast<uint8_t>(scan::kF1 + n - 1)};
  }
  return std::nullopt;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) i++;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) i++;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::string Lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One parsed line: the steps it stands for, or what is wrong with it.
class LineParser {
 public:
  // The views kept here point into `line`, so the parser must not outlive that text; the steps
  // copy what they keep into their own strings. words_ holds the values after the name, split at
  // blanks.
  LineParser(std::string_view line, int number) : number_(number) {
    std::string_view body = TrimBlanks(line);
    size_t end = 0;
    while (end < body.size() && !IsBlank(body[end])) end++;
    name_ = body.substr(0, end);
    // The text steps keep the rest of the line after one blank exactly.
    size_t at = static_cast<size_t>(body.data() - line.data()) + end;
    // Taken from `line`, not from `body`, so that blanks at the end survive: "type  ab " leaves "
    // ab ". With nothing after the name `at` equals the line's size and hasRest_ is false, which
    // tells a bare "type" from one followed by a blank and empty text.
    if (at < line.size()) rest_ = line.substr(at + 1);
    hasRest_ = at < line.size();
    words_ = SplitWords(body.substr(end));
  }

  std::string Parse(std::vector<ScriptStep>& out) {
    if (name_ == "move") return Move(out);
    if (name_ == "press" || name_ == "release") return Button(out);
    if (name_ == "click") return Click(out);
    if (name_ == "doubleclick") return DoubleClick(out);
    if (name_ == "drag") return Drag(out);
    if (name_ == "key") return Key(out);
    if (name_ == "type") return Type(out);
    if (name_ == "idle") return Idle(out);
    if (name_ == "select") return Select(out);
    if (name_ == "shot") return Shot(out);
    if (name_ == "close") return Close(out);
    return "unknown step " + files::QuotedText(name_) +
           " (steps: move, press, release, click, doubleclick, drag, key, type, idle, select, "
           "shot, close)";
  }

 private:
  ScriptStep Step(StepKind kind) const {
    ScriptStep s;
    s.kind = kind;
    s.line = number_;
    return s;
  }

  ScriptStep MoveStep(int x, int y) const {
    ScriptStep s = Step(StepKind::Move);
    s.x = x;
    s.y = y;
    return s;
  }

  // Exactly `count` integers after the step's name.
  std::string Numbers(size_t count, std::string_view shape, int* values) const {
    if (words_.size() != count) {
      return files::QuotedText(name_) + (words_.size() < count ? " needs " : " takes only ") +
             std::string(shape);
    }
    for (size_t i = 0; i < count; i++) {
      long long v = 0;
      std::string_view w = words_[i];
      auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), v);
      // Digits all through, too many of them for any count: too large.
      if (error == std::errc::result_out_of_range && end == w.data() + w.size()) {
        return files::QuotedText(name_) + ": " + files::QuotedText(w) + " is too large";
      }
      if (error != std::errc() || end != w.data() + w.size()) {
        return files::QuotedText(name_) + ": " + files::QuotedText(w) + " is not a whole number";
      }
      // Half the int range keeps the `b - a` in Drag from overflowing: at the extremes, 1073741823
      // - (-1073741824) is exactly INT_MAX.
      if (v < INT_MIN / 2 || v > INT_MAX / 2)
        return files::QuotedText(name_) + ": " + files::QuotedText(w) + " is too large";
      values[i] = static_cast<int>(v);
    }
    return {};
  }

  std::string NoValues() const {
    return words_.empty() ? std::string() : files::QuotedText(name_) + " takes no values";
  }

  std::string Move(std::vector<ScriptStep>& out) const {
    int v[2];
    std::string error = Numbers(2, "X Y", v);
    if (error.empty()) out.push_back(MoveStep(v[0], v[1]));
    return error;
  }

  std::string Button(std::vector<ScriptStep>& out) const {
    std::string error = NoValues();
    if (error.empty()) out.push_back(Step(name_ == "press" ? StepKind::Press : StepKind::Release));
    return error;
  }

  std::string Click(std::vector<ScriptStep>& out) const {
    int v[2];
    std::string error = Numbers(2, "X Y", v);
    if (!error.empty()) return error;
    out.push_back(MoveStep(v[0], v[1]));
    out.push_back(Step(StepKind::Press));
    out.push_back(Step(StepKind::Release));
    return {};
  }

  // Two clicks in quick succession: the presses and the first release stand
  // kDoubleClickTicks each.
  std::string DoubleClick(std::vector<ScriptStep>& out) const {
    int v[2];
    std::string error = Numbers(2, "X Y", v);
    if (!error.empty()) return error;
    out.push_back(MoveStep(v[0], v[1]));
    // With the move at tick 1, the press, release, press and final release fall on ticks 51, 61,
    // 71 and 81. The final release keeps the standard 50 ticks, so the next line's step comes at
    // 131.
    for (StepKind kind : {StepKind::Press, StepKind::Release, StepKind::Press}) {
      ScriptStep s = Step(kind);
      s.ticks = kDoubleClickTicks;
      out.push_back(s);
    }
    out.push_back(Step(StepKind::Release));
    return {};
  }

  std::string Drag(std::vector<ScriptStep>& out) const {
    int v[4];
    std::string error = Numbers(4, "X1 Y1 X2 Y2", v);
    if (!error.empty()) return error;
    out.push_back(MoveStep(v[0], v[1]));
    out.push_back(Step(StepKind::Press));
    for (int i = 1; i <= kDragMoves; i++) {
      // The point i parts of kDragMoves along the way from a to b, rounded to a whole pixel: from
      // 0 to 80 the moves stop at 10, 20 and so on up to 80. Each is worked out from the start
      // point, so rounding does not add up and the last move lands exactly on b.
      auto between = [i](int a, int b) {
        return a + static_cast<int>(std::lrint(static_cast<double>(b - a) * i / kDragMoves));
      };
      out.push_back(MoveStep(between(v[0], v[2]), between(v[1], v[3])));
    }
    out.push_back(Step(StepKind::Release));
    return {};
  }

  std::string Key(std::vector<ScriptStep>& out) const {
    ScriptStep s = Step(StepKind::Keys);
    // rest_ is looked at before the words so that a blank can be the key: "key" followed by two
    // blanks leaves " ". A single character keeps its case here and in the next branch; longer
    // names go through Lowercase.
    if (hasRest_ && rest_.size() == 1 && std::isprint(static_cast<unsigned char>(rest_[0]))) {
      s.keys.push_back({static_cast<uint8_t>(rest_[0]), 0});
    } else if (words_.size() == 1 && words_[0].size() == 1) {
      s.keys.push_back({static_cast<uint8_t>(words_[0][0]), 0});
    } else if (words_.size() == 1) {
      if (std::optional<KeyCode> key = KeyNamed(Lowercase(words_[0]))) s.keys.push_back(*key);
    }
    if (s.keys.empty()) {
      return "\"key\" needs one key: " + std::string(kKeyNameList) +
             ", or one printable character" +
             (words_.empty() ? std::string() : ", not " + files::QuotedText(TrimBlanks(rest_)));
    }
    out.push_back(std::move(s));
    return {};
  }

  std::string Type(std::vector<ScriptStep>& out) const {
    if (!hasRest_) return "\"type\" needs the text after one blank";
    ScriptStep s = Step(StepKind::Keys);
    for (char c : rest_) s.keys.push_back({static_cast<uint8_t>(c), 0});
    out.push_back(std::move(s));
    return {};
  }

  std::string Idle(std::vector<ScriptStep>& out) const {
    int v[1];
    std::string error = Numbers(1, "a number of ticks", v);
    if (!error.empty()) return error;
    if (v[0] < 0) return "\"idle\" needs a number of ticks of 0 or more";
    ScriptStep s = Step(StepKind::Idle);
    s.ticks = v[0];
    out.push_back(std::move(s));
    return {};
  }

  std::string Select(std::vector<ScriptStep>& out) const {
    ScriptStep s = Step(StepKind::Select);
    // Kept exactly, blanks included. An empty answer is accepted too, and TakeScriptSelect hands
    // it out as an empty string, which is distinct from nullopt.
    s.text = std::string(rest_);
    out.push_back(std::move(s));
    return {};
  }

  std::string Shot(std::vector<ScriptStep>& out) const {
    // Blanks around the name are the script's layout, not part of the file's name.
    const std::string_view file = TrimBlanks(rest_);
    if (file.empty()) return "\"shot\" needs a file name";
    ScriptStep s = Step(StepKind::Shot);
    s.text = std::string(file);
    out.push_back(std::move(s));
    return {};
  }

  std::string Close(std::vector<ScriptStep>& out) const {
    if (!TrimBlanks(rest_).empty()) return "\"close\" takes nothing after it";
    out.push_back(Step(StepKind::Close));
    return {};
  }

  int number_;
  std::string_view name_;
  std::string_view rest_;
  bool hasRest_ = false;
  std::vector<std::string_view> words_;
};

// Carries out what a step does to the machine; TickEventScript has already added the step's time.
// A close step can leave by exception, since CloseHostWindow throws RunEnded unless the program
// holds the close.
void Apply(const ScriptStep& step) {
  const MouseDriverState& mouse = MouseDriver();
  switch (step.kind) {
    case StepKind::Move:
      MoveMouseTo(step.x, step.y);
      break;
    case StepKind::Press:
      SetMouseButtons(true, mouse.right);
      break;
    case StepKind::Release:
      SetMouseButtons(false, mouse.right);
      break;
    case StepKind::Keys:
      // The keys of a step arrive on one tick. PushKey drops what does not fit, so text longer
      // than the free part of the 1024-key buffer loses its end.
      for (KeyCode k : step.keys) PushKey(k);
      break;
    case StepKind::Shot:
      if (!WriteScreenshot(step.text)) FatalError("Screenshot not written", step.text);
      break;
    case StepKind::Close:
      CloseHostWindow();
      break;
    case StepKind::Idle:
    // Nothing to do here: an idle step works through its ticks alone, and a select waits for
    // TakeScriptSelect.
    case StepKind::Select:
      break;
  }
}

}  // namespace

ScriptState& EventScript() {
  return script;
}

std::string ParseEventScript(std::string_view text, std::vector<ScriptStep>& steps) {
  std::vector<ScriptStep> parsed;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    number++;
    // Without this, a script with CRLF line ends would type a stray carriage return or add it to a
    // select answer, because those steps keep the rest of the line exactly.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view body = TrimBlanks(line);
    if (body.empty() || body.front() == '#') continue;
    std::string error = LineParser(line, number).Parse(parsed);
    if (!error.empty()) return "line " + std::to_string(number) + ": " + error;
  }
  steps = std::move(parsed);
  return {};
}

void StartEventScript(std::vector<ScriptStep> steps) {
  script = ScriptState{};
  script.steps = std::move(steps);
}

// For a script of just "idle 3", the step is applied on tick 1 and dueTick becomes 4, so three
// reads go through and the fourth throws RunEnded. The loop lets a step of 0 ticks bring in the
// next one on the same tick.
void TickEventScript() {
  script.tick++;
  while (script.next < script.steps.size() && script.tick >= script.dueTick) {
    ScriptStep& step = script.steps[script.next++];
    script.dueTick += step.ticks;
    // An answer that TakeScriptSelect handed out ahead of time is not counted, or the count would
    // stay above 0 with nothing left to find.
    if (step.kind == StepKind::Select && !step.taken) ++script.untakenSelects;
    Apply(step);
  }
  if (script.next == script.steps.size() && script.tick >= script.dueTick) throw RunEnded{0, {}};
}

long long EventScriptTicks() {
  return script.tick;
}

// Searches backwards from the newest step in effect: with selects A and B both in effect and
// untaken, the first call gives B and the second A.
std::optional<std::string> TakeScriptSelect() {
  // Asked at every tick: the steps already in effect are searched only when
  // one of them is a select still to take.
  for (size_t i = script.next; script.untakenSelects > 0 && i-- > 0;) {
    ScriptStep& step = script.steps[i];
    if (step.kind == StepKind::Select && !step.taken) {
      step.taken = true;
      --script.untakenSelects;
      return step.text;
    }
  }
  if (script.next < script.steps.size()) {
    // Lets a program ask before the step's tick has come. The step is marked taken but `next`
    // stays put, so it still stands its full time.
    ScriptStep& step = script.steps[script.next];
    if (step.kind == StepKind::Select && !step.taken) {
      step.taken = true;
      return step.text;
    }
  }
  return std::nullopt;
}

}  // namespace machine
