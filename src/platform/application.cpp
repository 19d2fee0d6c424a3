// The application's font, locale and Qt translations.
#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/privatefolder.h"
#include "runtime/textfile.h"

namespace tavrin::platform {

QFont uiFont() {
  // The layouts were made for an 11-pixel sans font; Liberation Sans has the metrics
  // of the font they were drawn with.
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  return f;
}

void prepareApplication() {
  catchTerminationSignals();
  QApplication::setFont(uiFont());
  const QLocale deutsch(QLocale::German, QLocale::Germany);
  QLocale::setDefault(deutsch);
  static bool geladen = false;
  if (geladen) return;
  geladen = true;
  // Debian's Qt translation package; without it the stock dialogs stay English.
  auto* t = new QTranslator(QCoreApplication::instance());
  if (t->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(t);
  else
    delete t;
}

namespace {

int signalPipe[2] = {-1, -1};

volatile sig_atomic_t pendingSignal = 0;

// Folders that go even when the event loop never runs the cleanups: their paths are
// copied here beforehand, so the signal handler needs no memory of its own.
constexpr int kMaxFolders = 8;
char folders[kMaxFolders][PATH_MAX];
volatile sig_atomic_t folderCount = 0;

// Ends the program as the signal would have, at once.
void endBy(int signal) {
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// The road without the event loop: the folders and the outputs under way go here
// (the settings copies have a folder of their own inside), then the program.
void endNowBy(int signal) {
  runtime::removeUnfinishedOutputs();
  runtime::removeOwnFoldersNow();
  for (int i = 0; i < folderCount; ++i) runtime::removeTreeAt(AT_FDCWD, folders[i]);
  endBy(signal);
}

// Only what is safe in a signal handler: the signal's number goes through a pipe
// to the event loop. A busy or hung event loop must not keep the program alive:
// a second signal, or a few seconds without the loop, end it at once.
extern "C" void terminationHandler(int signal) {
  if (pendingSignal) endNowBy(pendingSignal);
  pendingSignal = signal;
  const int saved = errno;
  const char c = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
  ::alarm(5);
  errno = saved;
}

extern "C" void terminationTimeout(int) { endNowBy(pendingSignal ? pendingSignal : SIGTERM); }

std::vector<std::function<void()>>& cleanups() {
  static std::vector<std::function<void()>> list;
  return list;
}

}  // namespace

void removeAtTermination(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (folderCount >= kMaxFolders || path.empty() || path.size() >= PATH_MAX) return;
  for (int i = 0; i < folderCount; ++i)
    if (path == folders[i]) return;
  path.copy(folders[folderCount], path.size());
  folders[folderCount][path.size()] = 0;
  folderCount = folderCount + 1;
}

void catchTerminationSignals() {
  if (signalPipe[0] >= 0 || !QCoreApplication::instance() || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char c = 0;
    if (::read(signalPipe[0], &c, 1) != 1) return;
    for (const auto& f : cleanups()) f();
    endNowBy(c);
  });
  struct sigaction sa {};
  sa.sa_handler = terminationHandler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the starter ignores stays ignored (nohup, a background job).
    struct sigaction before {};
    if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &sa, nullptr);
  }
  sa.sa_handler = terminationTimeout;
  ::sigaction(SIGALRM, &sa, nullptr);
}

void onTerminationSignal(std::function<void()> cleanup) {
  cleanups().push_back(std::move(cleanup));
  catchTerminationSignals();
}

}  // namespace tavrin::platform
