// The wizard window frame, its generator frame and the hand-over to the document.
#include "wizards/framework/assistent.h"

#include <algorithm>
#include <stdexcept>

#include "platform/errorboundary.h"
#include "platform/text.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards {

namespace {
// The static inside the function is built at the first call, so a provider can be set at any time,
// even during static initialisation.
AktivesDokument& provider() {
  static AktivesDokument p;
  return p;
}
}  // namespace

void setAktivesDokument(AktivesDokument p) { provider() = std::move(p); }
// Null when no provider is set or when the provider has no document; callers must test for it.
Dokumentziel* aktivesDokument() { return provider() ? provider()() : nullptr; }

// `form_` is the window's own copy of the layout, since `rahmenUmSeiten` shortens the page height
// in it.
AssistentBasis::AssistentBasis(const Rahmenform& form)
    : Window(form.klasse, platform::WindowKind::MdiChild, platform::BorderFixedSingle), form_(form) {
  setCaption(form_.titel);
  setMaxButton(false);
  // The client area is fixed; the outer frame adds the decoration, measured once sized.
  resize(form_.breite, form_.hoehe);
  resize(form_.breite + (width() - scaleWidth()), form_.hoehe + (height() - scaleHeight()));

  TabStrip1 = new platform::TabStrip(this, "TabStrip1");
  TabStrip1->setBounds(form_.tabLeft, form_.tabTop, form_.tabBreite, form_.tabHoehe);
  // Must come before the pages are made: they take their height from the `seiteHoehe` it may
  // reduce.
  rahmenUmSeiten();
  if (form_.tabsMehrzeilig) TabStrip1->setMultiRow(true);
  // The list of tips may be shorter than the list of tabs; the remaining tabs get an empty tip.
  for (size_t i = 0; i < form_.tabs.size(); ++i)
    TabStrip1->addTab(form_.tabs[i], QString(), i < form_.tabTipps.size() ? form_.tabTipps[i] : QString());
  for (size_t i = 0; i < form_.tabs.size(); ++i) {
    auto* page = new platform::PictureBox(this, "Rahmen", static_cast<int>(i));
    // Pages wait far left of the window until `TabStrip1_Click` brings one to `seiteLeft`.
    page->setBounds(-20000, form_.seiteTop, form_.seiteBreite, form_.seiteHoehe);
    Rahmen.add(page);
  }
  TabStrip1->onClick = [this] { TabStrip1_Click(); };

  Text1 = new Vorschau(this, "Text1");
  Text1->setBounds(form_.vorschauLeft, form_.vorschauTop, form_.vorschauBreite, form_.vorschauHoehe);
  Text1->onChange = [this] { VorschauKommentareFaerben(*Text1); };

  Command2 = new platform::CommandButton(this, "Command2", -1, platform::fromAnsi(texte::Uebernehmen));
  Command2->setBounds(form_.uebernehmenLeft, form_.knopfTop, form_.knopfBreite, form_.knopfHoehe);
  Command2->onClick = handler([this] { Command2_Click(); });
  Command1 = new platform::CommandButton(this, "Command1", -1, platform::fromAnsi(texte::Abbrechen));
  Command1->setBounds(form_.abbrechenLeft, form_.knopfTop, form_.knopfBreite, form_.knopfHoehe);
  Command1->onClick = [this] { Command1_Click(); };
}

AssistentBasis::~AssistentBasis() = default;

void AssistentBasis::rahmenUmSeiten() {
  // The strip's frame holds the pages, and with them the preview and the buttons that
  // stand beside and below them, so that no control lies across its lines.
  constexpr int abstand = 45;
  const int links = std::min(form_.tabLeft, form_.seiteLeft - abstand);
  const int rechts = std::max({form_.tabLeft + form_.tabBreite, form_.seiteLeft + form_.seiteBreite + abstand,
                               form_.vorschauLeft + form_.vorschauBreite + abstand,
                               form_.abbrechenLeft + form_.knopfBreite + abstand});
  // The lower edge lies below the lowest of strip, page, preview and buttons, but at least 30
  // above the window's edge.
  const int unten = std::min(form_.hoehe - 30,
                             std::max({form_.tabTop + form_.tabHoehe, form_.seiteTop + form_.seiteHoehe + abstand,
                                       form_.vorschauTop + form_.vorschauHoehe + abstand,
                                       form_.knopfTop + form_.knopfHoehe + abstand}));
  TabStrip1->setBounds(links, form_.tabTop, std::min(rechts, form_.breite - 30) - links, unten - form_.tabTop);
  // A page that would reach the window's edge ends inside the frame.
  form_.seiteHoehe = std::min(form_.seiteHoehe, unten - abstand - form_.seiteTop);
}

// Runs the generator unless the lock is held. Controls changed by `laden` or by the generator
// itself lead back here through their handlers and return at once. Errors go to the caller;
// `neuErzeugen` is the variant that shows them.
void AssistentBasis::aktualisiere() {
  if (sperre.wert() > 0) return;
  sperre.setze(Sperre::Generator);
  try {
    // The text is complete before the preview is touched, so a failing generator leaves the old
    // preview and the counter as they were.
    const std::string text = erzeugeProgramm();
    ++erzeugungen_;
    Text1->setText(text);
  } catch (...) {
    // Without this release, one failed run would block later ones, as the test at the top would
    // keep returning.
    sperre.setze(0);
    throw;
  }
  sperre.setze(0);
}

void AssistentBasis::pruefeVerknuepfungen() const {
  for (const auto& [seite, verknuepft] : verknuepfungen_)
    if (!verknuepft()) throw std::logic_error(form_.klasse.toStdString() + ": page " + seite + " is not wired");
}

void AssistentBasis::laden() {
  if (geladen_) return;
  // Checked before `geladen_` is set, so a window with an unlinked page does not count as loaded.
  pruefeVerknuepfungen();
  geladen_ = true;
  ordneTabfolge();
  // Held while the start values go in, so that setting many controls ends in a single generator
  // run, the one after `gib`.
  sperre.setze(1);
  Text1->setSelTabs(form_.vorschauTabs);
  Text1->setSelIndent(form_.vorschauEinzug);
  Text1->setSelHangingIndent(form_.vorschauHaengend);
  platform::guarded([this] {
    if (TabStrip1->tabCount() > 0) TabStrip1->setSelectedIndex(1);
    startwerte();
    // Setting the start clock raised no Change: the clock's captions are due now.
    taktTitelSetzen();
  });
  sperre.gib(1);
  neuErzeugen();
}

// Moves the preview and the two buttons to the end of the tab chain. A chain strip, preview,
// buttons, page controls becomes strip, page controls, preview, buttons.
void AssistentBasis::ordneTabfolge() {
  // The pages' controls are made after the frame's own: Tab reads the window as the
  // eye does, tabs, the page in front, the preview, then the two buttons.
  const std::vector<QWidget*> kette = platform::focusChain(surface());
  auto fokussierbar = [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; };
  std::vector<QWidget*> schluss;
  // The outer loop fixes the order. Descendants count too, because the widget that takes the focus
  // may lie inside the control's own.
  for (QWidget* s : {Text1->widget(), Command2->widget(), Command1->widget()})
    for (QWidget* w : kette)
      if ((w == s || s->isAncestorOf(w)) && fokussierbar(w)) schluss.push_back(w);
  // No `break` in the loop: `vorher` ends as the last focusable widget outside the closing group,
  // the point where that group is attached.
  QWidget* vorher = nullptr;
  for (QWidget* w : kette)
    if (fokussierbar(w) && std::find(schluss.begin(), schluss.end(), w) == schluss.end()) vorher = w;
  for (QWidget* w : schluss) {
    if (vorher) QWidget::setTabOrder(vorher, w);
    vorher = w;
  }
}

void AssistentBasis::taktTitelSetzen() {
  for (const auto& titel : taktTitel_) titel();
}

void AssistentBasis::oeffnen() {
  show();
  setWindowState(platform::StateNormal);
  setFocus();
}

// For event handlers: errors become a message. `TestScriptError` must be caught first, or the
// general branch would swallow it and a test script would not see its failure.
void AssistentBasis::neuErzeugen() {
  try {
    aktualisiere();
  } catch (const platform::TestScriptError&) {
    throw;
  } catch (...) {
    eingabefehler(platform::errorFromCurrentException());
  }
}

// Gives a handler the same error treatment as `neuErzeugen`, for bodies that can fail before they
// reach it.
std::function<void()> AssistentBasis::handler(std::function<void()> body) {
  return [body = std::move(body)] {
    try {
      body();
    } catch (const platform::TestScriptError&) {
      throw;
    } catch (...) {
      eingabefehler(platform::errorFromCurrentException());
    }
  };
}

std::function<void(int)> AssistentBasis::indexHandler(std::function<void(int)> body) {
  return [body = std::move(body)](int index) {
    try {
      body(index);
    } catch (const platform::TestScriptError&) {
      throw;
    } catch (...) {
      eingabefehler(platform::errorFromCurrentException());
    }
  };
}

void AssistentBasis::TabStrip1_Click() {
  // The strip counts tabs from 1, the pages from 0: tab 3 shows page 2.
  const int selected = TabStrip1->selectedIndex() - 1;
  for (int i : Rahmen.indexes()) Rahmen(i).setLeft(i == selected ? form_.seiteLeft : -20000);
}

void AssistentBasis::Command1_Click() { hide(); }

void AssistentBasis::Command2_Click() {
  Dokumentziel* ziel = aktivesDokument();
  // Without a document the window stays open and the preview is kept.
  if (!ziel) return;
  try {
    ziel->setSelStart(0);
    ziel->voranstellen(Text1->Text());
    ziel->makiereKommentare();
    ziel->setSelStart(0);
  } catch (const platform::TestScriptError&) {
    throw;
  } catch (...) {
    // After a failed hand-over the window is not hidden, so the user can choose a document and try
    // again.
    hinweis(platform::fromAnsi(texte::Wohin));
    return;
  }
  hide();
}

}  // namespace tavrin::wizards
