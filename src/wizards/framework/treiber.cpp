// Settings applied as a user makes them.
#include "wizards/framework/treiber.h"

#include <functional>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/driver.h"
#include "platform/window.h"

namespace tavrin::wizards {

using namespace platform;

bool erreichbar(const Control& c) {
  if (!c.enabled() || !c.visible()) return false;
  for (Container* box = c.container(); box;) {
    auto* holder = dynamic_cast<Control*>(box);
    if (!holder) break;
    if (!holder->enabled() || !holder->visible()) return false;
    box = holder->container();
  }
  return true;
}

namespace {

QString quoted(const QString& v) { return "\"" + v + "\""; }

// The platform's value form of a setting.
bool valueForm(Control& c, const QString& value, QString* out, QString* error) {
  const bool index = value.startsWith('#');
  if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
    if (index) {
      *out = value.mid(1);
      return true;
    }
    for (int i = 0; i < combo->listCount(); ++i)
      if (combo->list(i) == value) {
        *out = QString::number(i);
        return true;
      }
    if (combo->style() == ComboDropDownList) {
      *error = c.path() + ": kein Eintrag \"" + value + "\"";
      return false;
    }
    *out = quoted(value);
    return true;
  }
  if (dynamic_cast<ListBox*>(&c) || dynamic_cast<TabStrip*>(&c)) {
    *out = index ? value.mid(1) : value;
    return true;
  }
  if (index) {
    *error = c.path() + ": \"#\" nur f\xC3\xBCr Listen und Registerkarten";
    return false;
  }
  *out = dynamic_cast<TextBox*>(&c) ? quoted(value) : value;
  return true;
}

// The text a typed value left in the box; null for a control that takes no typing.
QString typedText(const Control& c) {
  if (auto* t = dynamic_cast<const TextBox*>(&c)) return t->text();
  if (auto* combo = dynamic_cast<const ComboBox*>(&c); combo && combo->style() != ComboDropDownList)
    return combo->text();
  return QString();
}

int maxLengthOf(const Control& c) {
  if (auto* t = dynamic_cast<const TextBox*>(&c)) return t->maxLength();
  if (auto* combo = dynamic_cast<const ComboBox*>(&c)) return combo->maxLength();
  return 0;
}

}  // namespace

bool einstellen(Window& window, const QString& setting, QString* error, QString* rewritten) {
  QString dummy;
  QString& why = error ? *error : dummy;
  const qsizetype eq = setting.indexOf('=');
  Control* c = eq > 0 ? window.controlByPath(setting.left(eq).trimmed()) : nullptr;
  if (!c) {
    why = "kein Steuerelement: " + setting;
    return false;
  }
  if (!erreichbar(*c)) {
    why = c->path() + " ist gesperrt oder unsichtbar";
    return false;
  }
  const QString value = setting.mid(eq + 1);
  QString form;
  if (!valueForm(*c, value, &form, &why)) return false;
  // Counts the keys the box's filter refuses while the text is typed.
  int refused = 0;
  const std::function<void(int&)> filter = c->onKeyPress;
  if (filter)
    c->onKeyPress = [&refused, &filter](int& key) {
      const int typed = key;
      filter(key);
      if (typed != 0 && key == 0) ++refused;
    };
  const bool applied = applyAssignment(window, c->path() + "=" + form, &why);
  c->onKeyPress = filter;
  if (!applied) return false;
  const QString text = typedText(*c);
  // A key the filter turned into another (a hex letter made upper case) still arrived.
  if (!form.startsWith('"') || text.isNull() || text.size() == value.size()) return true;
  const int limit = maxLengthOf(*c);
  if (refused > 0 || (limit > 0 && value.size() > limit)) {
    why = c->path() + " nimmt \"" + value + "\" nicht an";
    return false;
  }
  // Every key arrived and a handler made its own text of them.
  if (rewritten) *rewritten = c->path() + ": \"" + value + "\" wird zu \"" + text + "\"";
  return true;
}

}  // namespace tavrin::wizards
