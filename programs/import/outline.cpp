// The outline walked with cmark's iterator (no recursion, however deep the
// nesting), laid out page by page as it is read.
#include "programs/import/outline.h"

#include <cmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "programs/import/picture.h"
#include "toolkit/font.h"

namespace importer {

namespace {

// A line holding only "+" becomes this HTML comment before parsing (an HTML
// block that may interrupt a paragraph), so it keeps its line.
constexpr std::string_view kWaitMarker = "<!--norvane-wait-->";

std::string MarkWaits(std::string_view markdown) {
  std::string out;
  size_t start = 0;
  while (start <= markdown.size()) {
    size_t end = markdown.find('\n', start);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(start, end - start);
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first != std::string_view::npos && first == last && line[first] == '+') {
      out += kWaitMarker;
    } else {
      out += line;
    }
    if (end < markdown.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// UTF-8 as the font's Latin-1 codes: typographic quotes and dashes as their
// plain forms, double quotes as single ones (a script's strings cannot hold
// them inside quotes), other characters outside Latin-1 as "?".
std::string Latin1(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    unsigned code = c;
    size_t length = 1;
    if (c >= 0xC0 && c < 0xE0)
      length = 2, code = c & 0x1F;
    else if (c >= 0xE0 && c < 0xF0)
      length = 3, code = c & 0x0F;
    else if (c >= 0xF0)
      length = 4, code = c & 0x07;
    if (i + length > text.size()) length = text.size() - i;
    for (size_t k = 1; k < length; ++k)
      code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (code == '"' || code == 0x201C || code == 0x201D || code == 0x2018 || code == 0x2019) {
      out += '\'';
    } else if (code == 0x2013 || code == 0x2014) {
      out += '-';
    } else if (code == 0x2026) {
      out += "...";
    } else if (code < 32 || code == 127) {
      out += ' ';
    } else if (code < 256 && (code < 128 || code >= 160)) {
      out += static_cast<char>(code);
    } else {
      out += '?';
    }
  }
  return out;
}

struct ListLevel {
  bool ordered;
  int number;
};

struct RightImage {
  int x, y1, y2;
};

// The walk's state: the page being filled and where its next things go.
struct Layout {
  const OutlineOptions* options = nullptr;
  presentation::Presentation* p = nullptr;
  const toolkit::Font* font = nullptr;  // what texts are measured in
  size_t nextImage = 0;
  bool pageEmpty = true;  // nothing of the outline on the current page yet
  int y = kOutlineTextY;  // the next text line
  int textRight = 0;      // where the page's texts end, 0 when it has none
  int rightTop = kOutlineTextY;
  std::vector<RightImage> right;
  std::string problem;
  int line = 0;
};

bool Refuse(Layout& l, int line, const std::string& why) {
  if (l.problem.empty()) l.problem = why, l.line = line;
  return false;
}

// A new object on the current page, or a refusal naming the line.
int Create(Layout& l, presentation::Kind kind, int line) {
  const int slot = presentation::CreateObject(*l.p, kind);
  if (slot == 0) {
    static const char* const kNames[] = {"",      "fonts",        "texts",     "lines",
                                         "boxes", "filled boxes", "backdrops", "bitmaps",
                                         "icons", "circles",      "waits"};
    Refuse(l, line,
           "the talk needs more than " + std::to_string(presentation::kUsableSlots) + " " +
               kNames[kind] + ", the most the designer holds");
  }
  return slot;
}

bool AddText(Layout& l, const std::string& text, int x, int y, int colour, int line) {
  const int slot = Create(l, presentation::KindText, line);
  if (slot == 0) return false;
  presentation::TextRecord& t = l.p->PresTextTable[slot];
  t.x = static_cast<int16_t>(x);
  t.y = static_cast<int16_t>(y);
  t.colour = static_cast<int16_t>(colour);
  t.font = 10;
  l.p->PresTextStrings[slot] = text;
  l.pageEmpty = false;
  return true;
}

bool AddTitle(Layout& l, const std::string& title, int line) {
  if (!AddText(l, title, kOutlineMargin, kOutlineTitleY, l.options->titleColour, line))
    return false;
  const int slot = Create(l, presentation::KindLine, line);
  if (slot == 0) return false;
  l.p->PresLineTable[slot] = {
      l.p->PresLineTable[slot].order,      static_cast<int16_t>(kOutlineMargin),
      static_cast<int16_t>(kOutlineRuleY), static_cast<int16_t>(640 - kOutlineMargin),
      static_cast<int16_t>(kOutlineRuleY), static_cast<int16_t>(l.options->titleColour),
      l.p->PresLineTable[slot].page};
  return true;
}

// Starts a page (page 1 serves when nothing is on it yet), with its
// backdrop and, when given, its title.
bool StartPage(Layout& l, const std::string* title, int line) {
  if (!l.pageEmpty) {
    if (!presentation::CreatePage(*l.p)) {
      return Refuse(l, line,
                    "the talk needs more than " + std::to_string(presentation::kPages) +
                        " pages, the most the designer holds");
    }
    const int slot = Create(l, presentation::KindBackdrop, line);
    if (slot == 0) return false;
    l.p->PresBackdropTable[slot].colour = static_cast<int16_t>(l.options->backdrop);
  }
  l.pageEmpty = false;
  l.y = kOutlineTextY;
  l.textRight = 0;
  l.rightTop = kOutlineTextY;
  l.right.clear();
  return title == nullptr || AddTitle(l, *title, line);
}

bool ContinuePage(Layout& l, int line) {
  const std::string title = kContinuedTitle;
  return StartPage(l, &title, line);
}

// The right edge a text at row y may reach: the margin, or short of a
// picture placed at the right.
int RightLimit(const Layout& l, int y) {
  int limit = 640 - kOutlineMargin;
  for (const RightImage& r : l.right) {
    if (y + 13 > r.y1 && y < r.y2) limit = std::min(limit, r.x - kOutlineIndent);
  }
  return limit;
}

bool PlaceLine(Layout& l, const std::string& text, int x, int line) {
  if (l.y + 13 > kOutlineBottom) {
    if (!ContinuePage(l, line)) return false;
  }
  if (!AddText(l, text, x, l.y, l.options->textColour, line)) return false;
  l.textRight =
      std::max(l.textRight, x + toolkit::FontTextWidth(*l.font, text, toolkit::kStylePlain));
  l.y += kOutlineLineStep;
  return true;
}

// Wraps at spaces to the room left at each row; a word wider than the row
// is broken where it reaches the edge. Lines after the first start at
// `hang`.
bool PlaceText(Layout& l, std::string text, int x, int hang, int line) {
  while (!text.empty()) {
    const int room = RightLimit(l, l.y) - x;
    size_t cut = text.size();
    if (toolkit::FontTextWidth(*l.font, text, toolkit::kStylePlain) > room) {
      size_t fits = 0;
      while (fits < text.size() &&
             toolkit::FontTextWidth(*l.font, std::string_view(text).substr(0, fits + 1),
                                    toolkit::kStylePlain) <= room) {
        ++fits;
      }
      const size_t space = text.rfind(' ', fits);
      cut = space != std::string::npos && space > 0 ? space : std::max<size_t>(fits, 1);
    }
    std::string piece = text.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    if (!PlaceLine(l, piece, x, line)) return false;
    const size_t next = text.find_first_not_of(' ', cut);
    text = next == std::string::npos ? "" : text.substr(next);
    x = hang;
  }
  return true;
}

// An image at the right of the page's texts or under them, whichever
// leaves it larger; on a page of its own when both are small.
bool PlaceImage(Layout& l, OutlineImage& image) {
  const int left = kOutlineMargin, edge = 640 - kOutlineMargin;
  int bottomOfRight = 0;
  for (const RightImage& r : l.right) bottomOfRight = std::max(bottomOfRight, r.y2 + 10);
  const int underTop = std::max(l.y, bottomOfRight);
  const int rightLeft = std::max(l.textRight, left) + kOutlineIndent;
  int rw = 0, rh = 0, uw = 0, uh = 0, fw = 0, fh = 0;
  const bool rightRoom = edge - rightLeft > 0 && kOutlineBottom - l.rightTop > 0;
  const bool underRoom = kOutlineBottom - underTop > 0;
  if (rightRoom)
    FittedSize(image.width, image.height, edge - rightLeft, kOutlineBottom - l.rightTop, rw, rh);
  if (underRoom)
    FittedSize(image.width, image.height, edge - left, kOutlineBottom - underTop, uw, uh);
  FittedSize(image.width, image.height, edge - left, kOutlineBottom - kOutlineTextY, fw, fh);
  const long long rightArea = rightRoom ? 1LL * rw * rh : 0,
                  underArea = underRoom ? 1LL * uw * uh : 0;
  // Less than a quarter of what a page of its own gives: a page of its own.
  if (std::max(rightArea, underArea) * 4 < 1LL * fw * fh) {
    if (!ContinuePage(l, image.line)) return false;
    return PlaceImage(l, image);
  }
  const int slot = Create(l, presentation::KindBitmap, image.line);
  if (slot == 0) return false;
  if (rightArea > underArea) {
    image.fitWidth = edge - rightLeft, image.fitHeight = kOutlineBottom - l.rightTop;
    image.x = edge - rw, image.y = l.rightTop;
    l.right.push_back({image.x, image.y, image.y + rh});
    l.rightTop += rh + 10;
  } else {
    image.fitWidth = edge - left, image.fitHeight = kOutlineBottom - underTop;
    image.x = left + (edge - left - uw) / 2, image.y = underTop;
    l.y = underTop + uh + 10;
  }
  presentation::BitmapRecord& b = l.p->PresBitmapTable[slot];
  b.x = static_cast<int16_t>(image.x);
  b.y = static_cast<int16_t>(image.y);
  l.p->PresBitmapFiles[slot] = image.fileName;
  l.pageEmpty = false;
  return true;
}

// The 8.3 name of an image's bitmap, unique among the talk's.
std::string BitmapName(const std::string& source, const std::vector<OutlineImage>& earlier) {
  for (int n = 1;; ++n) {
    const std::string name = ShortPictureName(source, ".bmp", n);
    bool taken = false;
    for (const OutlineImage& image : earlier) taken = taken || image.fileName == name;
    if (!taken) return name;
  }
}

// Text of the inline nodes under a block, collected until its exit.
struct Inline {
  std::string text;
  std::vector<size_t> images;  // indices into the talk's images
  int imageDepth = 0;          // inside an image: its alt text is left out
};

void EmitLines(Layout& l, const std::string& text, int x, int hang, int line) {
  size_t start = 0;
  while (l.problem.empty() && start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = Latin1(text.substr(start, end - start));
    if (!piece.empty()) PlaceText(l, piece, start == 0 ? x : hang, hang, line);
    start = end + 1;
  }
}

}  // namespace

std::vector<OutlineImage> OutlineImages(std::string_view markdown) {
  std::vector<OutlineImage> images;
  const std::string marked = MarkWaits(markdown);
  cmark_node* root = cmark_parse_document(marked.data(), marked.size(), CMARK_OPT_DEFAULT);
  cmark_iter* iter = cmark_iter_new(root);
  for (cmark_event_type ev; (ev = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    cmark_node* node = cmark_iter_get_node(iter);
    if (ev == CMARK_EVENT_ENTER && cmark_node_get_type(node) == CMARK_NODE_IMAGE) {
      OutlineImage image;
      const char* url = cmark_node_get_url(node);
      image.source = url != nullptr ? url : "";
      // An image's own line is its paragraph's.
      for (cmark_node* n = node; n != nullptr && image.line == 0; n = cmark_node_parent(n))
        image.line = cmark_node_get_start_line(n);
      image.fileName = BitmapName(image.source, images);
      images.push_back(image);
    }
  }
  cmark_iter_free(iter);
  cmark_node_free(root);
  return images;
}

std::string BuildTalk(std::string_view markdown, const OutlineOptions& options,
                      std::string_view fontBytes, std::vector<OutlineImage>& images,
                      presentation::Presentation& p, int& line) {
  presentation::SetStartUpState(p);
  auto measure = std::make_unique<toolkit::Font>();
  toolkit::ParseFont(fontBytes, *measure);
  Layout l;
  l.options = &options;
  l.p = &p;
  l.font = measure.get();
  const int font = Create(l, presentation::KindFont, 0);
  p.PresFontTable[font].port = 10;
  p.PresFontFiles[font] = options.fontFile;
  const int backdrop = Create(l, presentation::KindBackdrop, 0);
  p.PresBackdropTable[backdrop].colour = static_cast<int16_t>(options.backdrop);

  const std::string marked = MarkWaits(markdown);
  cmark_node* root = cmark_parse_document(marked.data(), marked.size(), CMARK_OPT_DEFAULT);
  cmark_iter* iter = cmark_iter_new(root);
  std::vector<ListLevel> lists;
  std::string prefix;  // the list item's "- " or "3. ", until its first text
  Inline collected;
  bool collecting = false;
  for (cmark_event_type ev;
       l.problem.empty() && (ev = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    cmark_node* node = cmark_iter_get_node(iter);
    const cmark_node_type type = cmark_node_get_type(node);
    const int at = cmark_node_get_start_line(node);
    const char* literal = cmark_node_get_literal(node);
    const bool enter = ev == CMARK_EVENT_ENTER;
    switch (type) {
      case CMARK_NODE_THEMATIC_BREAK:
        StartPage(l, nullptr, at);
        break;
      case CMARK_NODE_HEADING:
      case CMARK_NODE_PARAGRAPH:
        if (enter) {
          collected = {};
          collecting = true;
          break;
        }
        collecting = false;
        if (type == CMARK_NODE_HEADING && cmark_node_get_heading_level(node) <= 2) {
          const std::string title = Latin1(collected.text.substr(0, collected.text.find('\n')));
          StartPage(l, &title, at);
        } else {
          const int x = kOutlineMargin + kOutlineIndent * static_cast<int>(lists.size());
          const int hang = x + toolkit::FontTextWidth(*l.font, prefix, toolkit::kStylePlain);
          std::string text = prefix + collected.text;
          if (collected.text.find_first_not_of(" \n") == std::string::npos) text.clear();
          prefix.clear();
          EmitLines(l, text, x, hang, at);
        }
        for (const size_t i : collected.images) {
          if (l.problem.empty()) PlaceImage(l, images[i]);
        }
        break;
      case CMARK_NODE_CODE_BLOCK:
        EmitLines(l, literal != nullptr ? literal : "",
                  kOutlineMargin + kOutlineIndent * (static_cast<int>(lists.size()) + 1),
                  kOutlineMargin + kOutlineIndent * (static_cast<int>(lists.size()) + 1), at);
        break;
      case CMARK_NODE_HTML_BLOCK:
        if (literal != nullptr && std::string_view(literal).starts_with(kWaitMarker)) {
          if (Create(l, presentation::KindWait, at) != 0) l.pageEmpty = false;
        }
        break;
      case CMARK_NODE_LIST:
        if (enter) {
          lists.push_back({cmark_node_get_list_type(node) == CMARK_ORDERED_LIST,
                           cmark_node_get_list_start(node)});
        } else {
          lists.pop_back();
        }
        break;
      case CMARK_NODE_ITEM:
        if (enter && !lists.empty()) {
          ListLevel& list = lists.back();
          prefix = list.ordered ? std::to_string(list.number++) + ". " : "- ";
        } else {
          prefix.clear();
        }
        break;
      case CMARK_NODE_TEXT:
      case CMARK_NODE_CODE:
        if (collecting && collected.imageDepth == 0 && literal != nullptr)
          collected.text += literal;
        break;
      case CMARK_NODE_SOFTBREAK:
        if (collecting && collected.imageDepth == 0) collected.text += ' ';
        break;
      case CMARK_NODE_LINEBREAK:
        if (collecting && collected.imageDepth == 0) collected.text += '\n';
        break;
      case CMARK_NODE_IMAGE:
        collected.imageDepth += enter ? 1 : -1;
        if (enter && l.nextImage < images.size()) collected.images.push_back(l.nextImage++);
        break;
      default:
        break;
    }
  }
  cmark_iter_free(iter);
  cmark_node_free(root);
  line = l.line;
  return l.problem;
}

}  // namespace importer
