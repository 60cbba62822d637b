#include "platform/sprache_qt.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <array>
#include <memory>

namespace fx::platform {

namespace {

// Qt's own catalogue of the language: the buttons of Qt's dialogs and message boxes, the printer and page
// set-up dialogs, the file dialog, the context menus of text fields. English is Qt's own language.
constexpr std::array<const char*, 6> kQtSprachen = {"de", "en", "fr", "es", "it", "nl"};

struct Qt_Uebersetzung {
    std::unique_ptr<QTranslator> uebersetzer;
    int sprache = -1;
};

// Qt keeps its translators per process; the one installed here is the program's.
Qt_Uebersetzung& qt_uebersetzung() {
    static Qt_Uebersetzung u;
    return u;
}

void qt_sprache_setzen(int sprache) {
    Qt_Uebersetzung& u = qt_uebersetzung();
    if (u.sprache == sprache) return;
    u.sprache = sprache;
    if (u.uebersetzer) {
        QCoreApplication::removeTranslator(u.uebersetzer.get());
        u.uebersetzer.reset();
    }
    if (sprache < 0 || sprache >= static_cast<int>(kQtSprachen.size()) || sprache == 1) return;
    auto t = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + QLatin1String(kQtSprachen[static_cast<std::size_t>(sprache)]);
    // Without the catalogue (the package of Qt's translations is missing) Qt's dialogs stay English.
    if (t->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t.get())) {
        u.uebersetzer = std::move(t);
    }
}

}  // namespace

void Sprache_Anwenden(int sprache) {
    qt_sprache_setzen(sprache);
    // Sent, not posted: a caller that switches the language and then reads a window sees the new texts.
    // QWidget passes the event on to its children. The events Qt posted for the new catalogue (to the
    // native windows, and to top-level widgets without one) would only repeat this one later.
    for (QWindow* fenster : QGuiApplication::allWindows())
        QCoreApplication::removePostedEvents(fenster, QEvent::LanguageChange);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QCoreApplication::removePostedEvents(w, QEvent::LanguageChange);
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}

}  // namespace fx::platform
