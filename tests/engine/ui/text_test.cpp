/*
 * Follows text from raw bytes to drawn quads: decoding UTF-8, finding glyphs in the fonts, laying
 * out lines, and building vertices for the text component and for immediate labels. The layout
 * tests call the layout function directly through a small helper, without a world or canvas, while
 * the component tests use the UI fixture and inspect the draw list. Widths depend on the installed
 * font, so expectations are mostly relations, such as a line fitting its width, and not fixed
 * measurements. The font files are a setting shared by all of these tests, so the one that changes
 * them puts them back.
 */
#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// The rectangle starts at the origin with y pointing up, so pen positions can be compared with
// `_size` directly: a first line at the top has a y close to `_size.y`.
eng::TextLayout Lay(const std::string& _text, eng::TextSettings _s, glm::vec2 _size) {
  return eng::LayoutText(eng::DecodeUtf8(_text), _s, eng::RectF{glm::vec2(0.0f), _size});
}

TEST(Fonts, EveryGlyphOfTheGamesRussianAndEnglishTextsIsProvided) {
  // The samples hold Ё and ё on purpose: these two lie outside the contiguous range from А to я
  // that the loop further down walks through.
  const std::string samples[] = {
      "Уровень 12", "Пропустить", "СУНДУК! Ещё ключей: 3", "ёЁйЙщЩъЪыЫьЬэЭюЮяЯ", "Level 12 +500 x5 99% 1k",
  };
  for (eng::FontStyle style : {eng::FontStyle::NORMAL, eng::FontStyle::BOLD}) {
    eng::Font* font = eng::Fonts::Get(style, 32);
    // Stops the test here if the font is null, because the loops below call through the pointer.
    ASSERT_NE(font, nullptr);
    for (const std::string& s : samples)
      for (char32_t c : eng::DecodeUtf8(s))
        EXPECT_TRUE(font->Provides(c)) << s << " U+" << std::hex << static_cast<uint32_t>(c);
    // The alphabet in full, both cases.
    for (char32_t c = U'А'; c <= U'я'; ++c) EXPECT_TRUE(font->Provides(c)) << std::hex << static_cast<uint32_t>(c);
  }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(eng::DecodeUtf8("Ёж"), std::u32string(U"Ёж"));
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one. The bad byte becomes one replacement and decoding resumes at the next character.
  EXPECT_EQ(eng::DecodeUtf8("a\xff" "b"), std::u32string(U"a\uFFFDb"));
  EXPECT_EQ(eng::DecodeUtf8("\xd0"), std::u32string(U"\uFFFD"));          // cut short
  // An overlong form of "/". It must not decode to the slash, and each of its two bytes is
  // replaced on its own.
  EXPECT_EQ(eng::DecodeUtf8("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD"));  // overlong
}

// An empty line between two newlines counts as a line, and newlines break the text even with
// wrapping off.
TEST(TextLayoutRules, LinesBreakAtNewlinesAndAtSpacesWhenWrapping) {
  eng::TextSettings s;
  s.fontSize = 40;
  struct Case {
    const char* text;
    bool wrap;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"Уровень", true, 1000, 1},
      {"Уровень\nпройден", true, 1000, 2},
      {"Уровень\n\nпройден", false, 1000, 3},
      {"Уровень пройден на отлично", true, 250, 3},  // "пройден на" shares a line
      {"Уровень пройден на отлично", false, 250, 1},
      {"Оченьдлинноеслово", true, 120, 4},  // broken between letters when a word alone is too wide
  };
  for (const Case& c : cases) {
    s.wrap = c.wrap;
    eng::TextLayout l = Lay(c.text, s, glm::vec2(c.width, 1000));
    EXPECT_EQ(l.lineCount, c.lines) << c.text;
    // Unwrapped text may run past the width, so the limit holds only for wrapped cases. The small
    // allowance absorbs float rounding.
    if (c.wrap) {
      EXPECT_LE(l.extent.x, c.width + 0.01f) << c.text;
    }
    // Breaking lines must neither lose nor repeat a letter: "Уровень пройден на отлично" has 26
    // characters, 3 of them spaces, so 23 glyphs whether it wraps or not. Counting bytes for
    // newlines and spaces works because UTF-8 never uses ASCII values inside a longer sequence.
    EXPECT_EQ(l.glyphs.size(), eng::DecodeUtf8(c.text).size() - std::count(c.text, c.text + strlen(c.text), '\n') -
                                   std::count(c.text, c.text + strlen(c.text), ' '))
        << c.text;
  }
}

TEST(TextLayoutRules, AlignmentPlacesTheLineInTheRectangle) {
  eng::TextSettings s;
  s.fontSize = 40;
  glm::vec2 size(600, 300);
  eng::TextLayout left = Lay("Монеты", s, size);
  // Measured once and reused, so the expected starts follow from the real width: centred text
  // begins at half of the free space, right-aligned text at all of it.
  float width = left.extent.x;
  struct Case {
    eng::TextAnchor anchor;
    float firstPenX;
  };
  const Case cases[] = {
      {eng::TextAnchor::UPPER_LEFT, 0.0f},
      {eng::TextAnchor::MIDDLE_CENTER, (600 - width) / 2},
      {eng::TextAnchor::LOWER_RIGHT, 600 - width},
  };
  for (const Case& c : cases) {
    s.alignment = c.anchor;
    eng::TextLayout l = Lay("Монеты", s, size);
    EXPECT_NEAR(l.glyphs.front().pen.x, c.firstPenX, 0.01f) << static_cast<int>(c.anchor);
  }
  s.alignment = eng::TextAnchor::UPPER_LEFT;
  float top = Lay("Монеты", s, size).glyphs.front().pen.y;
  s.alignment = eng::TextAnchor::LOWER_LEFT;
  float bottom = Lay("Монеты", s, size).glyphs.front().pen.y;
  // The rectangle is 300 high, so the baseline of a top line at size 40 lies less than 50 below
  // the upper edge.
  EXPECT_GT(top, 250.0f);
  EXPECT_LT(bottom, 40.0f);
  EXPECT_GT(bottom, 0.0f);  // the baseline sits above the descenders' room
}

TEST(TextLayoutRules, BestFitPicksTheLargestSizeThatFits) {
  eng::TextSettings s;
  s.bestFit = true;
  s.bestFitMinSize = 10;
  s.bestFitMaxSize = 120;
  // With wrapping on, the longer text could fit by taking a second line. One line makes the width
  // of 300 the limit that decides the size.
  s.wrap = false;
  eng::TextLayout wide = Lay("Забрать", s, glm::vec2(2000, 400));
  EXPECT_EQ(wide.fontSize, 120.0f);  // room to spare: the maximum
  eng::TextLayout narrow = Lay("Забрать награду", s, glm::vec2(300, 400));
  EXPECT_LT(narrow.fontSize, 120.0f);
  EXPECT_LE(narrow.extent.x, 300.0f);
  // Lays out the same text at a fixed size one above the chosen one. That it overflows shows the
  // search did not stop too early.
  s.fontSize = narrow.fontSize + 1;
  s.bestFit = false;
  EXPECT_GT(Lay("Забрать награду", s, glm::vec2(300, 400)).extent.x, 300.0f);  // one size up no longer fits
}

TEST(TextLayoutRules, AMissingFontIsLoggedAndDrawsNothing) {
  // Created before the files change, so it is already listening when the layout tries to open the
  // font.
  eng::LogCapture capture;
  eng::Fonts::SetFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
  eng::TextSettings s;
  eng::TextLayout l = Lay("Уровень", s, glm::vec2(500, 100));
  EXPECT_TRUE(l.fontMissing);
  EXPECT_TRUE(l.glyphs.empty());
  EXPECT_TRUE(capture.Contains("UI: cannot open font /nonexistent/Regular.ttf"));
  // The setting outlives this test, so without this, tests that run later would find no font. The
  // layout afterwards also shows that an earlier failure does not stick.
  eng::Fonts::SetFiles("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_FALSE(Lay("Уровень", s, glm::vec2(500, 100)).fontMissing);
}

class Texts : public UITest {};

TEST_F(Texts, ATextComponentDrawsOneQuadPerInkedGlyphAtScreenResolution) {
  auto* r = Rect("label", nullptr, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(800, 200));
  auto* t = r->gameObject->AddComponent<eng::Text>();
  t->text = "Ключи: 3/3";
  t->fontSize = 60;
  t->color = eng::Color(0.2f, 0.4f, 0.6f, 1.0f);
  const eng::DrawList& list = ui->BuildDrawList(1080, 1920);
  // The space still advances the pen but has no ink, so it adds no quad: 9 quads of 4 vertices
  // make 36.
  EXPECT_EQ(list.Vertices().size(), 9u * 4u);  // ten characters, one of them a space
  EXPECT_EQ(list.Vertices()[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(t->GetLayout().pixelSize, 60);
  // A shadow is the same letters again, underneath and offset.
  t->shadowColor = eng::Color(0, 0, 0, 0.5f);
  t->shadowOffset = glm::vec2(3, -3);
  const eng::DrawList& shaded = ui->BuildDrawList(1080, 1920);
  ASSERT_EQ(shaded.Vertices().size(), 2u * 9u * 4u);
  EXPECT_EQ(shaded.Vertices()[0].color, glm::vec4(0, 0, 0, 0.5f));
  // The shadow fills the first 36 vertices, so vertex 36 is the first corner of the real text. The
  // difference is the offset itself, 3 right and 3 down.
  EXPECT_EQ(shaded.Vertices()[0].position - shaded.Vertices()[36].position, glm::vec2(3, -3));
  // Half the width and height means half a pixel per canvas unit, which turns size 60 into 30
  // pixels. The layout must notice the new size without a world step.
  eng::Screen::SetSize(540, 960);
  EXPECT_EQ(t->GetLayout().pixelSize, 30);  // rasterised for the smaller window, not scaled down
}

TEST_F(Texts, AnOutlineStampsTheLettersAllAroundUnderTheTextAndFadesWithIt) {
  auto* r = Rect("caption", nullptr, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(800, 200));
  auto* t = r->gameObject->AddComponent<eng::Text>();
  t->text = "Level";
  t->fontSize = 60;
  t->color = eng::Color(1, 1, 1, 0.5f);
  t->outlineColor = eng::Color(0, 0, 0, 0.8f);
  t->outlineWidth = 4.0f;
  const eng::DrawList& list = ui->BuildDrawList(1080, 1920);
  // Vertices for one copy of the word: five letters of four corners. Copy `n` starts at `n *
  // GLYPH`, and the letters themselves come last, as copy 8.
  constexpr size_t GLYPH = 5u * 4u;
  ASSERT_EQ(list.Vertices().size(), 9u * GLYPH) << "eight stamps of the border, then the letters";
  glm::vec2 lowest(1e9f), highest(-1e9f);
  for (size_t stamp = 0; stamp < 8; ++stamp) {
    // The outline's alpha of 0.8 times the text's 0.5 gives 0.4.
    EXPECT_EQ(list.Vertices()[stamp * GLYPH].color, glm::vec4(0, 0, 0, 0.4f)) << "faded with the text";
    // Comparing the same corner in both copies leaves just the stamp's offset, whatever the
    // glyph's shape.
    const glm::vec2 d = list.Vertices()[stamp * GLYPH].position - list.Vertices()[8 * GLYPH].position;
    EXPECT_NEAR(glm::length(d), 4.0f, 1.0f) << "stamp " << stamp;
    lowest = glm::min(lowest, d);
    highest = glm::max(highest, d);
  }
  // Eight stamps at the right distance could still all lie on one side. Reaching past 3 both ways
  // on both axes shows that they surround the letters.
  EXPECT_LT(lowest.x, -3.0f);
  EXPECT_GT(highest.x, 3.0f);
  EXPECT_LT(lowest.y, -3.0f);
  EXPECT_GT(highest.y, 3.0f);
  EXPECT_EQ(list.Vertices()[8 * GLYPH].color, glm::vec4(1, 1, 1, 0.5f));
}

TEST_F(Texts, LabelsDrawForOneFrameOnly) {
  eng::GUI::Label(eng::ScreenRect{0, 0, 1080, 38}, "16.7 ms (60 fps)");
  EXPECT_GT(ui->BuildDrawList(1080, 1920).Vertices().size(), 0u);
  // Top-left origin: the label's glyphs sit near the top of the framebuffer.
  EXPECT_GT(ui->BuildDrawList(1080, 1920).Vertices()[0].position.y, 1850.0f);
  // Building the draw list twice above did not use the label up. It goes with the step, so a
  // caller has to issue it again every frame.
  world.Step(DT);
  EXPECT_EQ(ui->BuildDrawList(1080, 1920).Vertices().size(), 0u);
}

}  // namespace
}  // namespace uitest
