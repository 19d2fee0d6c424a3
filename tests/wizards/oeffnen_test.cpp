// Each wizard as the menu opens it: shown with its caption, its pages and one run of
// the start program; the settings made, "Übernehmen" puts the program in front of the
// active document, which assembles; the next opening shows the same window with its
// settings, and after the close box one with the start values.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "golden_programs.h"
#include "wizards/assistenten.h"
#include "wizards/framework/laufflag.h"
#include "wizards/framework/registry.h"

namespace tavrin::wizards::test {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::TextBox;

struct Oeffnen {
  const char* klasse;
  const char* titel;
  int seiten;
  int links;          // where the first page stands
  const char* start;  // the start program from its "#cpu" line on
  std::vector<const char*> einstellungen;
  const char* bleibt = nullptr;  // a setting the next opening still shows ("NAME(i)=value")
  std::function<void(AssistentBasis&)> geoeffnet = nullptr;  // further start values
  std::function<void(AssistentBasis&)> frisch = nullptr;     // after the close box; none: unloaded
};

// As the menu opens it, by the window's class name.
AssistentBasis& oeffne(const Oeffnen& f) {
  registriereAlleAssistenten();
  AssistentBasis* w = oeffneAssistent(QString::fromLatin1(f.klasse));
  if (!w) throw std::invalid_argument(f.klasse);
  return *w;
}

// One row a wizard, found by its class name.
const std::vector<Oeffnen>& faelle() {
  static const std::vector<Oeffnen> f = {
      {"Assistent51", "Assistent 51", 5, 225, "#cpu = 80C31\t; @12 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n",
       {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "ICheck1(4)=1", "ICheck0=1"}, "UCheck3=1"},
      {"Assistent52", "Assistent 80C52 / 80C32", 6, 225,
       "#cpu = 80C32\t; @12 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n",
       {"UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo2=#1", "T0Check2=1", "ICheck1(4)=1", "ICheck1(5)=1",
        "ICheck0=1"},
       "UCheck1=1", nullptr,
       [](AssistentBasis& w) {
         EXPECT_EQ(w.find<CheckBox>("UCheck1")->value(), 0);
         EXPECT_EQ(w.find<ComboBox>("UCombo3")->text(), "2400");
       }},
      {"Assistent89S53", "Assistent AT89S53 / AT89S8252", 8, 225,
       "#cpu = 89S53\t; @24 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n",
       {"SOption1(1)=1", "SPICheck1=1", "SPICheck2=1", "ICheck0=1"}, "SOption1(1)=1"},
      {"Assistent8253", "Assistent AT89S8253", 9, 225,
       "#cpu = 89S8253\t; @24 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n", {"BCheckTakt=1"}, "BCheckTakt=1"},
      {"Assistent320", "Assistent 80C320", 11, 225,
       "#cpu = 80C320\t; @25 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\n\r\nend\r\n",
       {"SText1=11,0592", "SCombo1=#2", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "ICheck1(4)=1", "WCheck1=1",
        "ICheck0=1"},
       "UCheck1=1", nullptr,
       [](AssistentBasis& w) {
         EXPECT_EQ(w.find<TextBox>("SText1")->text(), "25");
         EXPECT_EQ(w.find<ComboBox>("SCombo1")->text(), "0");
         EXPECT_EQ(w.find<ComboBox>("S2Combo1")->text(), "4 Takte = 160 ns");
         EXPECT_EQ(w.find<ComboBox>("UCombo3")->text(), "19200");
         EXPECT_EQ(w.find<ComboBox>("U1Combo1")->text(), "19200");
         EXPECT_FALSE(w.find<ComboBox>("UCombo3")->enabled());
         EXPECT_EQ(w.find<CheckBox>("UCheck1")->value(), 0);
       }},
      {"Assistent515", "Asisstent C515", 10, 120,
       "#cpu = C515\t; @16 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n", {"ICheck1(7)=1"}, "ICheck1(7)=1",
       [](AssistentBasis& w) { EXPECT_EQ(w.find<ComboBox>("UCombo1")->text(), "19200"); }},
      {"Assistent517", "Assistent C517", 15, 120,
       "#cpu = C517\t; @24 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n", {"ICheck1(15)=1"}, "ICheck1(15)=1"},
      {"Assistent4052", "Assistent AT89LP4052", 11, 120,
       "#cpu = 89LP4052\t; @20 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\n\r\nend\r\n", {}},
      {"Assistent552", " Assistent 80C552", 12, 120,
       "#cpu = 80C552\t; @16 MHz\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n",
       {"UCheck1=1", "UOption1(1)=1", "ICheck1(4)=1", "ICheck0=1"}, "UCheck1=1"},
  };
  return f;
}

// The wizards the registry holds, in menu order: a wizard added there is opened here too.
std::vector<std::string> registrierte() {
  registriereAlleAssistenten();
  std::vector<std::string> k;
  for (const Assistenteintrag& e : assistenten()) k.push_back(e.klasse.toStdString());
  return k;
}

const Oeffnen* zeile(const std::string& klasse) {
  for (const Oeffnen& f : faelle())
    if (klasse == f.klasse) return &f;
  return nullptr;
}

// The program runs so far; a wizard with a running flag counts its own.
long laeufe(const AssistentBasis& a) {
  const auto* mitFlag = dynamic_cast<const LaufflagAssistent*>(&a);
  return mitFlag ? mitFlag->laeufe() : a.erzeugungen();
}

class WizardOeffnen : public ::testing::TestWithParam<std::string> {};

TEST_P(WizardOeffnen, OpensHandsOverAndStartsAfreshAfterTheCloseBox) {
  const Oeffnen* zeileFuer = zeile(GetParam());
  ASSERT_NE(zeileFuer, nullptr) << GetParam() << " hat keine Zeile in faelle()";
  const Oeffnen& f = *zeileFuer;
  platform::ScriptedDialogs dialogs;
  runtime::ScopedLocale locale(runtime::germanLocale());
  AssistentBasis& a = oeffne(f);
  EXPECT_TRUE(a.visible());
  EXPECT_EQ(a.caption(), QString::fromUtf8(f.titel));
  EXPECT_EQ(a.TabStrip1->tabCount(), f.seiten);
  EXPECT_EQ(a.Rahmen.count(), f.seiten);
  EXPECT_EQ(a.Rahmen(0).left(), f.links);
  EXPECT_EQ(laeufe(a), 1);
  EXPECT_NE(a.Text1->Text().find(f.start), std::string::npos) << a.Text1->Text();
  if (f.geoeffnet) f.geoeffnet(a);
  for (const char* s : f.einstellungen) ASSERT_TRUE(einstellen(a, s, nullptr)) << s;
  expectUebernahme(a);

  AssistentBasis& again = oeffne(f);
  EXPECT_EQ(&again, &a);
  if (f.bleibt) {
    const QString bleibt = QString::fromUtf8(f.bleibt);
    const platform::Control* c = again.controlByPath(bleibt.section('=', 0, 0));
    ASSERT_NE(c, nullptr) << f.bleibt;
    EXPECT_EQ(c->valueText(), bleibt.section('=', 1)) << f.bleibt;
  }
  if (!f.frisch) {
    again.unload();
    flushDeletes();
    return;
  }
  again.frameWidget()->close();  // the close box
  flushDeletes();
  AssistentBasis& fresh = oeffne(f);
  f.frisch(fresh);
  EXPECT_EQ(laeufe(fresh), 1);
  fresh.unload();
  flushDeletes();
}

INSTANTIATE_TEST_SUITE_P(Wizards, WizardOeffnen, ::testing::ValuesIn(registrierte()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A row for a wizard the registry no longer holds is a row nobody checks.
TEST(WizardOeffnenTabelle, JedeZeileIstEinRegistrierterAssistent) {
  const std::vector<std::string> k = registrierte();
  for (const Oeffnen& f : faelle()) EXPECT_NE(std::find(k.begin(), k.end(), f.klasse), k.end()) << f.klasse;
}

}  // namespace
}  // namespace tavrin::wizards::test
