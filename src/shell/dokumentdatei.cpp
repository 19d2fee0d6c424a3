// A document apart from its window: kinds, backup copies, written bytes.
#include "shell/dokumentdatei.h"

#include <QDir>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"
#include "runtime/textfile.h"
#include "shell/globals.h"
#include "shell/texte.h"

namespace tavrin::shell {

bool Dokumentname::unbenannt() const { return caption.left(9) == QLatin1String(texte::Unbenannt); }

bool Dokumentname::disassembling() const {
  return caption.left(13) == QString::fromUtf8(texte::Disassembling).left(13);
}

QString Dokumentname::datei() const { return disassembling() ? caption.mid(14) : caption; }

QString SicherungsName(const QString& pfad) {
  const int schnitt = pfad.lastIndexOf(QLatin1Char('/'));
  const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
  // A dot in a directory name, or a leading dot of a hidden file, is no extension.
  if (punkt > schnitt + 1) return pfad.left(punkt + 1) + QLatin1String(texte::Sicherungsendung);
  return pfad + QLatin1Char('.') + QLatin1String(texte::Sicherungsendung);
}

bool IstRtfAnfang(const QByteArray& ersteBytes) { return ersteBytes.left(20).contains("{\\rtf1\\ansi"); }

bool CrCrReduzieren(QByteArray& bytes) {
  if (!bytes.contains("\r\r")) return false;
  QByteArray out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && !out.isEmpty() && out.back() == '\r') continue;
    out.append(bytes[i]);
  }
  bytes = std::move(out);
  return true;
}

QString EndungVon(const QString& pfad) {
  const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
  return punkt < 0 ? pfad : pfad.mid(punkt + 1);
}

QString VerzeichnisVon(const QString& pfad) {
  const int schnitt = pfad.lastIndexOf(QLatin1Char('/'));
  return schnitt < 0 ? QString() : pfad.left(schnitt + 1);
}

int DateiArtVon(const QString& pfad) {
  const QString endung = EndungVon(pfad).toUpper();
  const auto& endungen = Endungen();
  for (int i = 0; i < 6; ++i)
    if (platform::fromAnsi(endungen[size_t(i)]).toUpper() == endung) return i;
  return -1;
}

QString BefehlszeilenDatei(const std::string& zeile, const std::string& startVerzeichnis) {
  QString name = platform::fromFileName(zeile);
  name.remove(QLatin1Char('"'));
  name = name.trimmed();
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return name;
  QString basis = platform::fromFileName(startVerzeichnis);
  if (!basis.endsWith(QLatin1Char('/'))) basis += QLatin1Char('/');
  return QDir::cleanPath(basis + name);
}

std::string StartVerzeichnis() {
  if (char* cwd = ::getcwd(nullptr, 0)) {
    std::string ordner = cwd;
    std::free(cwd);
    return ordner;
  }
  // The kernel still knows the removed folder's last name and marks it.
  char puffer[4096];
  const ssize_t n = ::readlink("/proc/self/cwd", puffer, sizeof puffer);
  if (n <= 0 || size_t(n) >= sizeof puffer) return {};
  std::string ordner(puffer, size_t(n));
  const std::string entfernt = " (deleted)";
  if (ordner.size() > entfernt.size() && ordner.compare(ordner.size() - entfernt.size(), entfernt.size(), entfernt) == 0)
    ordner.resize(ordner.size() - entfernt.size());
  return ordner.empty() || ordner[0] != '/' ? std::string() : ordner;
}

namespace {

// The file a write failed on and what the writer tells beside it.
QString mitHindernis(const QString& pfad) { return pfad + platform::fromFileName(runtime::writeNote()); }

}  // namespace

void TextBytesSchreiben(const QByteArray& bytes, const QString& pfad) {
  QByteArray s = bytes;
  CrCrReduzieren(s);
  if (const int e = runtime::replaceFile(platform::toFileName(pfad), std::string_view(s.constData(), size_t(s.size()))))
    throw DateiFehler(runtime::fileError(e), mitHindernis(pfad));
}

void SicherungAnlegen(const QString& pfad) {
  const std::string quelle = platform::toFileName(pfad);
  struct stat st;
  if (::stat(quelle.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::string inhalt;
  // Files of any size the editor could have loaded are copied.
  if (const auto status = runtime::readFileChecked(quelle, inhalt, runtime::kMaxReadBytes);
      status != runtime::ReadStatus::Ok)
    throw DateiFehler(runtime::readError(status, quelle), pfad);
  // The older backup goes only when the new one is complete. A link at the backup's
  // name is replaced, never followed, and the copy has the file's rights: mode, ACL,
  // group and attributes.
  const QString ziel = SicherungsName(pfad);
  if (const int e = runtime::replaceBesideLike(platform::toFileName(ziel), inhalt, quelle))
    throw DateiFehler(runtime::fileError(e), mitHindernis(ziel));
}

QString SpeicherFehlerText(const runtime::Error& e, const QString& pfad) {
  return QString::fromUtf8(texte::FehlerNummer) + QLatin1Char(' ') + QString::number(e.Number) +
         QString::fromUtf8(texte::AusgeloestVon) + platform::fromAnsi(e.Source) + QStringLiteral("\r\n") +
         platform::fromAnsi(e.Description) + QStringLiteral(": ") + pfad;
}

}  // namespace tavrin::shell
