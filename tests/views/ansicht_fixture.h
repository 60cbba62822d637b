// Shared pieces of the window tests of the recorded data views: a model with the built-in texts, a pen
// palette and a data folder, the main window with the views registered as the program registers them, the
// event loop turned until deferred deletes ran, and pictures kept under artifacts/ beside the test program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/texte.h"

namespace ansicht {

namespace fs = std::filesystem;

inline fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_ansicht_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A model as after start-up: texts, the colour palette, the default pens in every row, folders in ordner.
inline std::unique_ptr<fx::Globale_Daten> modell(const fs::path& ordner, int sprache = 0) {
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    g->Sprache = static_cast<std::uint8_t>(sprache);
    g->Farbtabelle = {0xFFFFFF, 0xC0C0FF, 0x80C0FF, 0x80FFFF, 0xC0FFC0, 0xFFFF80, 0xFF8080, 0xFF00FF,
                      0x808080, 0xFF,     0x80FF,   0xC0C0,   0xFF00,   0xC0C000, 0xFF0000, 0xFF00FF,
                      0x0,      0x80,     0x4080,   0x8080,   0x8000,   0x808000, 0x800000, 0x800080};
    static constexpr std::uint8_t stifte[18] = {9, 12, 14, 15, 10, 13, 17, 20, 22, 23, 18, 21, 11, 16, 19, 8, 6, 2};
    for (auto& reihe : g->Kanal_Farbe) {
        for (int k = 0; k < 18; ++k) reihe[static_cast<std::size_t>(k)] = stifte[k];
    }
    g->Datum_Trenner = ".";
    g->Pfad[0] = ordner.string();
    g->Pfad[3] = (ordner / "CSV").string();
    g->Konfig_Datei = (ordner / "Furnalytix.DAT").string();
    g->Druck_Zoom = 60;
    g->Druck_Zeilen_Log = 60;
    return g;
}

inline void taste(QWidget* w, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

inline QString artefakt(const QString& name) {
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + name;
}

// The frame with its main window, as the program builds it.
struct Rahmenwelt {
    fs::path ordner;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::Hauptmenue menue;
    fx::test::FakeDialoge dialoge;
    std::unique_ptr<fx::Rahmen> rahmen;
    std::unique_ptr<fx::FX_MDI> mdi;

    explicit Rahmenwelt(const std::string& name, int sprache = 0)
        : ordner(frischer_ordner(name)), g(modell(ordner, sprache)) {
        rahmen = std::make_unique<fx::Rahmen>(*g, menue);
        mdi = std::make_unique<fx::FX_MDI>(*g, *rahmen, dialoge);
        mdi->resize(1280, 860);
    }
    ~Rahmenwelt() {
        mdi.reset();
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

}  // namespace ansicht
