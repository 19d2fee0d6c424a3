// The pin-picture window: loading a picture, the missing-file message, restoring a
// minimised window and snapping back to the picture's size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "../platform/testapp.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/twips.h"
#include "platform/window.h"
#include "shell/hilfe.h"
#include "shell/pinfenster.h"

using namespace tavrin;
using platform::DialogScript;

namespace {

class PinPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One frame a program: a repeated run goes on with it.
    if (!frame) frame = new platform::MdiFrame("frmMDI");
    frame->setBounds(0, 0, 15000, 15000);
    frame->show();
    shell::setHilfePfad(TAVRIN_PROGRAM_DIR);
    shell::setPinFensterAktiviert([] { ++activations; });
  }
  void SetUp() override { DialogScript::install(); }
  void TearDown() override {
    EXPECT_EQ(DialogScript::pending(), 0u);
    DialogScript::uninstall();
  }

  static shell::FrmPins* pins() { return platform::loadedInstanceOf<shell::FrmPins>(); }
  static QSize pictureSize(const char* file) { return QImage(QString(TAVRIN_PROGRAM_DIR) + file).size(); }
  // The client area shows exactly the picture.
  static void expectFitted(const char* file) {
    const QSize s = pictureSize(file);
    ASSERT_TRUE(pins());
    EXPECT_EQ(pins()->Image1->width(), platform::toTwips(s.width()));
    EXPECT_EQ(pins()->Image1->height(), platform::toTwips(s.height()));
    EXPECT_EQ(pins()->scaleWidth(), pins()->Image1->width());
    EXPECT_EQ(pins()->scaleHeight(), pins()->Image1->height());
  }

  static inline platform::MdiFrame* frame = nullptr;
  static inline int activations = 0;
};

}  // namespace

TEST_F(PinPictures, LoadsThePictureAndFitsTheWindowToIt) {
  shell::BildLaden("8032.gif");
  ASSERT_TRUE(pins());
  EXPECT_TRUE(pins()->visible());
  EXPECT_EQ(pins()->caption(), "Anschlussbelegung");
  EXPECT_EQ(pins()->className(), "frmPins");
  expectFitted("8032.gif");
  EXPECT_TRUE(DialogScript::log().empty());

  shell::BildLaden("80c552.gif");  // the same window, another picture
  expectFitted("80c552.gif");
  EXPECT_GT(activations, 0);
}

TEST_F(PinPictures, MissingPictureKeepsTheFormerOneAndSaysSo) {
  shell::BildLaden("4052.gif");
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  shell::BildLaden("fehlt.gif");
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].prompt, "fehlt.gif-Datei nicht gefunden.");
  EXPECT_EQ(DialogScript::log()[0].style, platform::MsgOkOnly);
  EXPECT_TRUE(pins()->visible());
  expectFitted("4052.gif");
}

TEST_F(PinPictures, MinimisedWindowIsRestored) {
  shell::BildLaden("C515.gif");
  pins()->setWindowState(platform::StateMinimized);
  shell::BildLaden("C517.gif");
  EXPECT_EQ(pins()->windowState(), platform::StateNormal);
  expectFitted("C517.gif");
}

TEST_F(PinPictures, HandResizeSnapsBackButMaximisedStays) {
  shell::BildLaden("89cxx.gif");
  pins()->resize(pins()->width() + 1500, pins()->height() + 900);
  QCoreApplication::processEvents();
  expectFitted("89cxx.gif");

  pins()->setWindowState(platform::StateMaximized);
  shell::PinBildGroesse();
  EXPECT_EQ(pins()->windowState(), platform::StateMaximized);
  pins()->setWindowState(platform::StateNormal);
}

TEST_F(PinPictures, TheSubmenuListsEachPictureWithItsCaption) {
  auto* w = new platform::Window("frmNotePad", platform::WindowKind::MdiChild);
  platform::MenuItem* help = w->menus().addMenu("MnHelp", "&Hilfen");
  shell::HilfemenueErgaenzen(help, "80C51/52", [] { return QString("8032"); });
  const std::pair<const char*, const char*> erwartet[] = {
      {"MnPins80C52", "80C51/52"},
      {"MnPins80c320", "80C320 (Dallas)"},
      {"MnPins89c420", "89C420 (Dallas)"},
      {"MnPinsAT89LP51", "AT89LP51ED2 (Atmel)"},
      {"MnPinsAT89", "AT89S53/8252 (Atmel)"},
      {"MnPins4052", "AT89LP4052 (Atmel)"},
      {"MnPinsC509", "C509 (Infineon)"},
      {"MnPinsC515", "C515 (=80C515 Infineon)"},
      {"MnPinsC517", "C517 (=80C517 Infineon)"},
      {"MnPins80c552", "80C552 (Philips)"},
  };
  platform::MenuItem* pinsMenue = w->menuItem("MnHelpPins");
  ASSERT_NE(pinsMenue, nullptr);
  ASSERT_EQ(pinsMenue->items().size(), std::size(erwartet));
  for (size_t i = 0; i < std::size(erwartet); ++i) {
    EXPECT_EQ(pinsMenue->items()[i]->name(), erwartet[i].first);
    EXPECT_EQ(pinsMenue->items()[i]->caption(), QString::fromUtf8(erwartet[i].second));
  }
  w->unload();
}
