// openbox's title bar from its rc.xml and themerc, and the width at which it shows a
// caption whole.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/titlebar.h"
#include "testapp.h"

using namespace tavrin::platform;

namespace {

std::string rc(const std::string& groesse, const std::string& layout = "NLIMC") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <font place="ActiveWindow"><name>serif</name><size>40</size></font>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>)" + layout + R"(</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>)" + groesse + R"(</size><weight>bold</weight><slant>normal</slant></font>
    <font place="MenuItem"><name>sans</name><size>30</size></font>
    <font place="InactiveWindow"><name>sans</name><size>)" + groesse + R"(</size><weight>Bold</weight><slant>italic</slant></font>
  </theme>
</openbox_config>
)";
}

std::string themerc(int padding, int rand, const char* justify = "center") {
  return "!# a comment: padding.width: 99\nborder.width: " + std::to_string(rand) +
         "\npadding.width: " + std::to_string(padding) +
         "\npadding.height: 0\nwindow.client.padding.width: 0\n*.justify: " + justify +
         "\nwindow.active.label.text.font:shadow=y:shadowtint=30:shadowoffset=1\n";
}

}  // namespace

TEST(OpenboxTitleBar, ReadsTheCaptionFontsAndTheThemesPadding) {
  const auto bar = openboxTitleBar(rc("14", "ndslimc"), themerc(20, 1), 100);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->fonts.size(), 2u);  // the theme's window fonts, not the menu's nor one outside it
  EXPECT_EQ(bar->fonts[0].family, "sans");
  EXPECT_DOUBLE_EQ(bar->fonts[0].pixels, 14 * 100.0 / 72);
  EXPECT_TRUE(bar->fonts[0].bold);
  EXPECT_FALSE(bar->fonts[0].italic);
  EXPECT_TRUE(bar->fonts[1].bold);
  EXPECT_TRUE(bar->fonts[1].italic);
  EXPECT_EQ(bar->padding, 20);
  EXPECT_EQ(bar->shadow, 1);
  EXPECT_EQ(bar->layout, "NDSLIMC");
  EXPECT_TRUE(bar->centred);
  EXPECT_FALSE(openboxTitleBar(rc("14"), themerc(3, 1, "left"), 100)->centred);
}

// Which justify line the caption follows: the one naming it most closely, as X resources
// are resolved, whatever their order; lines for other elements do not count.
TEST(OpenboxTitleBar, TheCaptionsJustifyIsTheClosestResource) {
  struct Fall { const char* zeilen; bool mitte; };
  const Fall faelle[] = {
      {"*.justify: center\n", true},
      {"*.text.justify: center\n", true},
      {"window.label.text.justify: center\nosd.label.text.justify: left\n", true},
      {"osd.label.text.justify: center\n", false},
      {"menu.items.justify: center\n", false},
      {"window.label.text.justify: center\n*.justify: left\n", true},
      {"window.label.text.justify: left\n*.justify: center\n", false},
      {"*.justify: left\nwindow.label.text.justify: center\n", true},
      {"window.*.justify: center\n*.label.text.justify: left\n", true},
      {"*.label.text.justify: center\nwindow.?.text.justify: left\n", false},
      {"window.?.text.justify: left\nwindow.label.text.justify: center\n", true},
      {"*justify: center\n*.text.justify: left\n*.text.justify: center\n", true},
      {"*.justify: left\n*.justify: center\n", true},
  };
  for (const Fall& f : faelle) {
    const auto bar = openboxTitleBar(rc("14"), f.zeilen, 100);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->centred, f.mitte) << f.zeilen;
  }
}

// What openbox cannot use leaves its own defaults; an rc.xml without a caption font or
// that is no XML at all tells nothing, and the estimate from the bar's height stays.
TEST(OpenboxTitleBar, OddFilesFallBack) {
  EXPECT_DOUBLE_EQ(openboxTitleBar(rc("gross"), themerc(3, 1), 72)->fonts[0].pixels, 8);
  EXPECT_DOUBLE_EQ(openboxTitleBar(rc("24pt"), themerc(3, 1), 72)->fonts[0].pixels, 24);
  EXPECT_DOUBLE_EQ(openboxTitleBar(rc(".5"), themerc(3, 1), 72)->fonts[0].pixels, 8);
  EXPECT_EQ(openboxTitleBar(rc("14"), "padding.width: -4\n", 100)->padding, 3);
  EXPECT_EQ(openboxTitleBar(rc("14"), "", 100)->padding, 3);
  EXPECT_FALSE(openboxTitleBar("<openbox_config><theme><name>x</name></theme></openbox_config>", themerc(3, 1), 100));
  EXPECT_FALSE(openboxTitleBar(rc("14").substr(0, 300), themerc(3, 1), 100));
  EXPECT_FALSE(openboxTitleBar("\x01\x02 keine Datei", themerc(3, 1), 100));
  for (double dpi : {0.0, -96.0, std::nan(""), std::numeric_limits<double>::infinity(), 2001.0})
    EXPECT_FALSE(openboxTitleBar(rc("14"), themerc(3, 1), dpi)) << dpi;
}

// openbox 3.6 under Xvfb at 100 dpi, its caption font "sans" bold, the theme centring the
// caption: how much of the frame's inside is not the caption's room (icon, buttons,
// padding) and how wide the caption is drawn, measured per theme padding and size. The
// caption shows whole where its room holds it with 2 px at each end, whatever the
// padding above and below it; the box is not made needlessly wider.
TEST(OpenboxTitleBar, CaptionWidthHoldsTheCaptionInEveryMeasuredBar) {
  struct Fall { int padding; int rand; const char* punkte; int daneben; int gezeichnet; };
  const Fall faelle[] = {
      {3, 1, "9", 116, 141},   {3, 1, "14", 164, 227},  {3, 1, "24", 260, 385},  {12, 1, "14", 236, 227},
      {12, 1, "24", 332, 385}, {20, 1, "9", 252, 141},  {20, 1, "14", 300, 227}, {20, 1, "24", 396, 385},
      {24, 4, "14", 332, 227}, {24, 4, "24", 428, 385},
  };
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "padding " << f.padding << ", " << f.punkte << " pt");
    const auto bar = openboxTitleBar(rc(f.punkte), themerc(f.padding, f.rand), 100);
    ASSERT_TRUE(bar);
    const int breite = captionWidth(titel, *bar);
    EXPECT_GE(breite, f.daneben + f.gezeichnet + 4);
    EXPECT_LE(breite, f.daneben + f.gezeichnet + 32);
  }
}

// The caption's room beside the buttons where the theme does not centre it, and none
// where the layout shows no caption.
TEST(OpenboxTitleBar, LeftJustifiedAndWithoutCaption) {
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  const auto mitte = openboxTitleBar(rc("14"), themerc(3, 1), 100);
  const auto links = openboxTitleBar(rc("14"), themerc(3, 1, "left"), 100);
  // Measured: icon 24 px and three buttons of 22 px, each with 4 px beside it.
  EXPECT_EQ(captionWidth(titel, *mitte) - captionWidth(titel, *links), 164 - (4 + 28 + 82));
  EXPECT_EQ(captionWidth(titel, *openboxTitleBar(rc("14", "NIMC"), themerc(3, 1), 100)), 0);
}

// openbox draws the caption inside its label's bevel or border: bevel1 1 px, bevel2 2 px
// on each side unless the texture is flat, a flat one's border 1 px, none where the label
// shows its parent. Of the two labels the wider margin counts, each by its closest name.
TEST(OpenboxTitleBar, TheLabelsBevelWidensTheCaption) {
  struct Fall { const char* zeilen; int rand; };
  const Fall faelle[] = {
      {"", 0},
      {"window.active.label.bg: raised gradient vertical bevel2\n", 2},
      {"window.active.label.bg: Sunken Gradient Diagonal Bevel1\n", 1},
      {"window.active.label.bg: gradient vertical\n", 1},
      {"window.active.label.bg: solid\n", 1},
      {"window.active.label.bg: flat solid border\n", 1},
      {"window.active.label.bg: flat gradient vertical bevel2\n", 0},
      {"window.active.label.bg: Parentrelative\n", 0},
      {"window.active.label.bg: parentrelative raised bevel2\n", 0},
      {"window.active.label.bg: parentrelative\nwindow.inactive.label.bg: raised bevel2\n", 2},
      {"*.label.bg: sunken bevel2\nwindow.active.label.bg: flat\n", 2},
      {"window.*.label.bg: sunken bevel2\n*.bg: flat\n*.label.bg: raised\n", 2},
      {"*.bg: raised bevel2\nwindow.active.label.bg: flat\nwindow.inactive.label.bg: flat\n", 0},
      {"window.active.label.bg: flat\nwindow.active.label.bg: raised bevel2\n", 2},
      {"osd.active.label.bg: raised bevel2\nwindow.active.label.bg.color: raised bevel2\n", 0},
  };
  const QString titel = QStringLiteral("Tavrin Assembler V4");
  const int ohne = captionWidth(titel, *openboxTitleBar(rc("14"), themerc(3, 1), 100));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeilen);
    const auto bar = openboxTitleBar(rc("14"), themerc(3, 1) + f.zeilen, 100);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->labelMargin, f.rand);
    // The caption's room by both sides, and the taller icon and buttons beside it.
    const int breite = captionWidth(titel, *bar);
    if (f.rand == 0) EXPECT_EQ(breite, ohne);
    else EXPECT_GE(breite, ohne + 2 * f.rand + 4 * 2);
  }
}

// An rc.xml with thousands of caption fonts (as large as openbox's file may be): as
// openbox reads it, the last entry for each place counts, and only those two are measured.
TEST(OpenboxTitleBar, OfManyFontEntriesTheLastCounts) {
  std::string xml = "<openbox_config><theme><name>Clearlooks</name>";
  for (int i = 0; i < 7000; ++i) {
    const std::string groesse = std::to_string(10 + i % 30);
    xml += "<font place=\"ActiveWindow\"><name>serif</name><size>" + groesse + "</size></font>";
    xml += "<font place=\"InactiveWindow\"><name>serif</name><size>" + groesse + "</size></font>";
  }
  xml += "<font place=\"InactiveWindow\"><name>sans</name><size>9</size></font>"
         "<font place=\"ActiveWindow\"><name>mono</name><size>12</size><weight>bold</weight></font>"
         "<font place=\"MenuItem\"><name>serif</name><size>50</size></font></theme></openbox_config>";
  const auto bar = openboxTitleBar(xml, themerc(3, 1), 72);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->fonts.size(), 2u);
  EXPECT_EQ(bar->fonts[0].family, "mono");
  EXPECT_DOUBLE_EQ(bar->fonts[0].pixels, 12);
  EXPECT_TRUE(bar->fonts[0].bold);
  EXPECT_EQ(bar->fonts[1].family, "sans");
  EXPECT_DOUBLE_EQ(bar->fonts[1].pixels, 9);
}

// The point size openbox takes from the text inside <size>: all of it, comments left out,
// stripped, the whole number it begins with where that is above 0, else its 8 points.
TEST(OpenboxTitleBar, SizesAsOpenboxReadsThem) {
  struct Fall { const char* groesse; double punkte; };
  const Fall faelle[] = {
      {"20", 20},   {"+20", 20},    {"2<!-- x -->0", 20}, {" 20 ", 20},      {"\n\t20\n", 20},
      {"20.9", 20}, {"24pt", 24},   {"<![CDATA[20]]>", 20}, {"2<b>0</b>", 20}, {"gross", 8},
      {".5", 8},    {"-3", 8},      {"0", 8},             {"", 8},           {"99999999999", 500},
  };
  for (const Fall& f : faelle) {
    const auto bar = openboxTitleBar(rc(f.groesse), themerc(3, 1), 72);
    ASSERT_TRUE(bar) << f.groesse;
    EXPECT_DOUBLE_EQ(bar->fonts[0].pixels, f.punkte) << f.groesse;
  }
  // openbox names the places in any case.
  std::string xml = rc("20");
  for (const char* ort : {"ActiveWindow", "InactiveWindow"})
    xml.replace(xml.find(ort), std::strlen(ort), QByteArray(ort).toLower().constData());
  const auto bar = openboxTitleBar(xml, themerc(3, 1), 72);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->fonts.size(), 2u);
  EXPECT_DOUBLE_EQ(bar->fonts[1].pixels, 20);
}

// The theme's numbers as openbox asks X for them: by name and class, the closest
// resource, loose bindings and '?' included; a number only within openbox's range (0 to
// 100), else its default; the label's shadow as far as the theme says.
TEST(OpenboxTitleBar, TheThemesNumbersAsOpenboxReadsThem) {
  struct Fall { const char* zeilen; int padding; int client; int schatten; };
  const Fall faelle[] = {
      {"", 3, 0, 0},
      {"padding.width: 40\n", 40, 0, 0},
      {"*padding.width: 40\n", 40, 40, 0},
      {"*.padding.width: 40\n", 40, 40, 0},
      {"  padding.width :\t40\n", 40, 0, 0},
      {"Padding.Width: 40\n", 40, 0, 0},
      {"?.width: 40\n", 40, 0, 0},
      {"padding.width: 40px\n", 40, 0, 0},
      {"padding.width: 100\n", 100, 0, 0},
      {"padding.width: 101\n", 3, 0, 0},
      {"padding.width: -4\n", 3, 0, 0},
      {"osd.padding.width: 40\n", 3, 0, 0},
      {"padding .width: 40\n", 3, 0, 0},
      {"! padding.width: 40\n", 3, 0, 0},
      {"*.width: 9\n", 9, 9, 0},
      {"*.width: 9\npadding.width: 5\n", 5, 9, 0},
      {"padding.width: 5\n*width: 9\n", 5, 9, 0},
      {"window.client.padding.width: 100\n", 3, 100, 0},
      {"window.client.padding.width: 150\n", 3, 0, 0},
      {"window.client.padding.width: 101\n", 3, 0, 0},
      {"*client.padding.width: 7\n", 3, 7, 0},
      {"window.active.label.text.font: shadow=y:shadowoffset=30\n", 3, 0, 30},
      {"window.active.label.text.font: shadow=y:shadowoffset=250\n", 3, 0, 250},
      {"*.label.text.font: shadow=y:shadowtint=30:shadowoffset=-4\n", 3, 0, 4},
      {"window.inactive.label.text.font: shadow=y\n", 3, 0, 1},
      {"window.active.label.text.font: shadow=y:shadowoffset=x\n", 3, 0, 0},
      {"window.active.label.text.font: shadow=n:shadowoffset=30\n", 3, 0, 0},
      {"osd.label.text.font: shadow=y:shadowoffset=30\n", 3, 0, 0},
      {"*.text.font: shadow=y:shadowoffset=6\nwindow.active.label.text.font: shadow=n\n", 3, 0, 6},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeilen);
    const auto bar = openboxTitleBar(rc("14"), f.zeilen, 100);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->padding, f.padding);
    EXPECT_EQ(bar->clientPadding, f.client);
    EXPECT_EQ(bar->shadow, f.schatten);
  }
}

// Xft's resolution from the X resources as Xlib finds "Xft.dpi" (its class
// "Program.Name") and Xft reads its number.
TEST(OpenboxTitleBar, XftDpiAsXlibFindsIt) {
  struct Fall { const char* zeilen; double dpi; };
  const Fall faelle[] = {
      {"Xft.dpi: 144\n", 144},
      {"Xft*dpi: 144\n", 144},
      {"*dpi: 144\n", 144},
      {"*.dpi: 144\n", 144},
      {"Xft.dpi : 144\n", 144},
      {" Xft.dpi: 144\n", 144},
      {"\tXft.dpi:\t144\r\n", 144},
      {"?.dpi: 144\n", 144},
      {"Program.Name: 144\n", 144},
      {"Xft.dpi: 144dpi\n", 144},
      {"Xft.dpi: 15e1\n", 150},
      {"Xft.dpi: 144\n*dpi: 96\n", 144},
      {"*dpi: 96\nXft.dpi: 144\n", 144},
      {"Xft.dpi: 96\nXft.dpi: 144\n", 144},
      {"Xft*dpi: 96\nXft.?: 144\n", 96},
      {"Xcursor.size: 24\nXft.dpi: 144\nXft.hinting: 1\n", 144},
      {"", 0},
      {"! Xft.dpi: 144\n", 0},
      {"Xft.dpi 144\n", 0},
      {"Xft .dpi: 144\n", 0},
      {"Xft.Dpi: 144\n", 0},
      {"XTerm*dpi: 144\n", 0},
      {"Xft.dpi.x: 144\n", 0},
      {"Xft.dpi: viel\n", 0},
  };
  for (const Fall& f : faelle) {
    const std::optional<double> dpi = xftDpi(f.zeilen);
    EXPECT_EQ(dpi.value_or(0), f.dpi) << f.zeilen;
  }
}

// openbox 3.6 under Xvfb at 100 dpi: the frame's top per theme and size. A bar read at
// that resolution is left as it is; one read at half of it (the resources changed after
// openbox started) takes the fonts the frame shows, hardly larger.
TEST(OpenboxTitleBar, TheFramesTopShowsTheFontsDrawn) {
  const std::string clearlooks =
      "border.width: 1\npadding.width: 3\npadding.height: 2\nwindow.client.padding.width: 0\n"
      "window.active.label.text.font:shadow=y:shadowtint=30:shadowoffset=1\n"
      "window.active.label.bg: Parentrelative\nwindow.inactive.label.bg: Parentrelative\n";
  const std::string eng = clearlooks + "padding.width: 20\npadding.height: 0\n";
  const std::string kante = clearlooks + "window.active.label.bg: raised gradient vertical bevel2\n";
  struct Fall { const std::string* thema; const char* punkte; int oben; };
  const Fall faelle[] = {
      {&clearlooks, "9", 22}, {&clearlooks, "14", 30}, {&clearlooks, "20", 40}, {&clearlooks, "40", 72},
      {&eng, "14", 26},        {&eng, "40", 68},        {&kante, "14", 34},       {&kante, "20", 44},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.punkte << " pt, top " << f.oben);
    const auto bar = openboxTitleBar(rc(f.punkte), *f.thema, 100);
    ASSERT_TRUE(bar);
    EXPECT_EQ(drawnAsFramed(*bar, f.oben).fonts[0].pixels, bar->fonts[0].pixels);
    EXPECT_EQ(drawnAsFramed(*bar, 0).fonts[0].pixels, bar->fonts[0].pixels);
    const auto klein = openboxTitleBar(rc(f.punkte), *f.thema, 50);
    const TitleBar gezeichnet = drawnAsFramed(*klein, f.oben);
    EXPECT_GE(gezeichnet.fonts[0].pixels, bar->fonts[0].pixels * 0.99);
    EXPECT_LE(gezeichnet.fonts[0].pixels, bar->fonts[0].pixels * 1.12);
    EXPECT_GE(captionWidth(QStringLiteral("Tavrin Assembler V4"), gezeichnet),
              captionWidth(QStringLiteral("Tavrin Assembler V4"), *bar));
  }
}
