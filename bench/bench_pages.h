// Pages the benchmarks draw: a crowded page of every kind, and the font its
// texts are declared in.
#pragma once

#include <cstdint>
#include <string>

#include "presentation/presentation.h"

namespace bench_pages {

inline int16_t N(int v) {
  return static_cast<int16_t>(v);
}

// On the current page: `texts` texts, `shapes` shapes of each kind and
// `pictures` pictures (bitmaps and icons by turns), spread over the screen.
inline void FillPage(presentation::Presentation& p, int texts, int shapes, int pictures) {
  using presentation::Kind;
  for (int i = 0; i < texts; ++i) {
    const int slot = presentation::CreateObject(p, presentation::KindText);
    p.PresTextTable[slot].x = N(10 + (i * 37) % 560);
    p.PresTextTable[slot].y = N(10 + (i * 53) % 450);
    p.PresTextTable[slot].colour = N(i % 16);
    p.PresTextTable[slot].font = 1;
    p.PresTextStrings[slot] = "Text number " + std::to_string(i);
  }
  for (presentation::Kind kind :
       {presentation::KindLine, presentation::KindBox, presentation::KindFilledBox}) {
    for (int i = 0; i < shapes; ++i) {
      presentation::ShapeRecord& r =
          presentation::ShapeTable(p, kind)[presentation::CreateObject(p, kind)];
      r.x1 = N((i * 41) % 600), r.y1 = N((i * 29) % 440);
      r.x2 = N(r.x1 + 10 + i % 40), r.y2 = N(r.y1 + 8 + i % 30), r.colour = N(i % 16);
    }
  }
  for (int i = 0; i < shapes; ++i) {
    presentation::CircleRecord& c =
        p.PresCircleTable[presentation::CreateObject(p, presentation::KindCircle)];
    c.x = N(20 + (i * 43) % 600), c.y = N(20 + (i * 31) % 440), c.radius = N(5 + i % 30);
    c.colour = N(i % 16);
  }
  for (int i = 0; i < pictures; ++i) {
    const presentation::Kind kind = i % 2 == 0 ? presentation::KindBitmap : presentation::KindIcon;
    const int slot = presentation::CreateObject(p, kind);
    if (kind == presentation::KindBitmap) {
      p.PresBitmapTable[slot].x = N(60 * i), p.PresBitmapTable[slot].y = N(400 - 30 * i);
      p.PresBitmapFiles[slot] = "sample.bmp";
    } else {
      p.PresIconTable[slot].x = N(60 * i), p.PresIconTable[slot].y = N(30 * i);
      p.PresIconFiles[slot] = "sample.ico";
    }
  }
}

inline void DeclareFont(presentation::Presentation& p) {
  const int slot = presentation::CreateObject(p, presentation::KindFont);
  p.PresFontTable[slot].port = 1;
  p.PresFontFiles[slot] = "fonts\\verdana.fon";
}

}  // namespace bench_pages
