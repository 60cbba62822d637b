/*
 * Builds the program's absolute folder and file paths under the data root, creating folders when
 * they are missing. It also converts a folder between its stored form ("~" for the home part) and
 * the form the program uses. Pfade_INIT must run first, since Ordner_Pruefen and
 * Jahresordner_Anlegen build on Pfad[0] and Pfad[1]. A failed folder step is written to the
 * optional Dateifehler, and the caller returns false.
 */
#include "frame/pfade.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/codecs.h"
#include "base/data_root.h"
#include "frame/konfig.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

std::string unter(const std::string& ordner, const char* name) { return (fs::path(ordner) / name).string(); }

void setze_fehler(Dateifehler* fehler, const std::error_code& ec, const std::string& pfad) {
    if (fehler) *fehler = Dateifehler{ec.value(), ec.message() + ": " + pfad};
}

// Creates a folder (and its parents) when missing.
bool anlegen(const std::string& ordner, Dateifehler* fehler) {
    std::error_code ec;
    if (fs::is_directory(ordner, ec)) return true;
    fs::create_directories(ordner, ec);
    // The second test catches a path that exists but is not a folder while no error code was set;
    // it is then reported as not_a_directory.
    if (ec || !fs::is_directory(ordner)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        setze_fehler(fehler, ec, ordner);
        return false;
    }
    return true;
}

}  // namespace

std::string Heimverzeichnis() {
    std::string home = Daten_Wurzel().string();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

std::string Ordner_Speicherform(std::string_view ordner) {
    const std::string home = Heimverzeichnis();
    // If home were the root, every folder would match, so nothing is shortened.
    if (home == "/") return std::string(ordner);
    if (ordner == home) return "~";
    // The separator test keeps a sibling such as "/home/user2" from matching home "/home/user";
    // "/home/user/Log" is stored as "~/Log".
    if (ordner.size() > home.size() && ordner.substr(0, home.size()) == home && ordner[home.size()] == '/') {
        return "~" + std::string(ordner.substr(home.size()));
    }
    return std::string(ordner);
}

std::string Ordner_Ladeform(std::string_view gespeichert) {
    if (gespeichert == "~") return Heimverzeichnis();
    if (gespeichert.size() >= 2 && gespeichert[0] == '~' && gespeichert[1] == '/') {
        const std::string home = Heimverzeichnis();
        // With home "/", the prefix is dropped, so "~/Log" loads as "/Log" rather than "//Log".
        return (home == "/" ? std::string() : home) + std::string(gespeichert.substr(1));
    }
    return std::string(gespeichert);
}

bool Ordner_Passt(std::string_view ordner, std::size_t platz) {
    // The folder is measured after cleaning and in its stored form, so the home part counts as one
    // character.
    return Ordner_Speicherform(Text_Bereinigt(ordner)).size() <= platz;
}

void Laufwerk_Pruefen(Globale_Daten& g, const std::string& laufwerk) {
    const Laufwerk_Befund b = Laufwerk_Pruefen(std::filesystem::path(laufwerk));
    // Only a drive that tested fine and is a fixed or network drive counts as usable; any other
    // kind does not.
    g.Laufwerk_OK = b.ok && (b.art == Laufwerk_Art::Fest || b.art == Laufwerk_Art::Netz);
}

bool Pfade_INIT(Globale_Daten& g, Dateifehler* fehler) {
    // There is one data root on this platform, the home directory; its drive test is kept for the
    // settings window, which shows whether the drive is usable.
    g.Laufwerk = Heimverzeichnis();
    if (g.Laufwerk.back() != '/') g.Laufwerk += '/';
    Laufwerk_Pruefen(g, g.Laufwerk);
    g.Quell_Laufwerk = g.Laufwerk;
    g.Pfad[0] = unter(g.Laufwerk, "Furnalytix");
    if (!anlegen(g.Pfad[0], fehler)) return false;
    g.Konfig_Datei = unter(g.Pfad[0], "Furnalytix.DAT");
    g.Userlog_Datei = unter(g.Pfad[0], "CX_USERLOG.DAT");
    g.Meldetext_Datei = unter(g.Pfad[0], "CXQVMELD.TXT");
    g.Funktion_Datei = unter(g.Pfad[0], "CXQVFUNC.TXT");
    g.MLD_Datei = unter(g.Pfad[0], "Furnalytix.mld");
    g.Sprach_Datei = unter(g.Pfad[0], "FX_SP.LNG");
    g.MemCard_Pfad[0] = unter(g.Pfad[0], "MEM_CARD");
    std::error_code ec;
    g.MemCard_Da = fs::is_directory(g.MemCard_Pfad[0], ec);
    return true;
}

bool Ordner_Pruefen(Globale_Daten& g, Dialoge& dialoge, Dateifehler* fehler) {
    struct Ordner {
        int k;
        const char* unterordner;
        const char* bezeichnung;
    };
    static constexpr Ordner kOrdner[] = {{1, "LogBuch", "LOG-Files"}, {2, "USB", "USB-Files"}, {3, "CSV", "CSV-Files"}};
    for (const Ordner& o : kOrdner) {
        std::string& pfad = g.Pfad[static_cast<std::size_t>(o.k)];
        std::error_code ec;
        // A configured folder that exists is kept. Otherwise the default sub-folder replaces it in
        // the model, even if the operator then declines to create it.
        if (!pfad.empty() && fs::is_directory(pfad, ec)) continue;
        pfad = unter(g.Pfad[0], o.unterordner);
        if (fs::is_directory(pfad, ec)) continue;
        const Antwort a = dialoge.frage("Folder Not found!", {o.bezeichnung, pfad, "", "Create? "}, 3);
        if (a != Antwort::Ja) continue;
        if (!anlegen(pfad, fehler)) return false;
        // The file is saved after each folder is created, so the fallback folder is stored. The
        // first folder or save that fails ends the loop.
        if (!Konfig_Sichern(g, fehler)) return false;
    }
    return true;
}

bool Jahresordner_Anlegen(Globale_Daten& g, Dialoge& dialoge, int jahr, Dateifehler* fehler) {
    const std::string y = std::to_string(jahr);
    g.Jahres_Pfad[0] = unter(g.Pfad[1], y.c_str());
    g.Quell_Verzeichnis = g.Jahres_Pfad[0];
    if (!anlegen(g.Jahres_Pfad[0], fehler)) return false;
    if (g.Backup_Ein) {
        std::error_code ec;
        // Without an existing backup folder, Jahres_Pfad[1] keeps its previous value, and the
        // comparison below still reads that value.
        if (!g.Pfad[4].empty() && fs::is_directory(g.Pfad[4], ec)) {
            g.Jahres_Pfad[1] = unter(g.Pfad[4], y.c_str());
            if (!anlegen(g.Jahres_Pfad[1], fehler)) return false;
        }
        // Compared as folders, so that "a/b" and "a//b/" count as the same place.
        const auto gleich = [](const std::string& a, const std::string& b) {
            // An empty path cannot be tested by the file system, so it is compared as cleaned
            // text.
            if (a.empty() || b.empty()) return Text_Bereinigt(a) == Text_Bereinigt(b);
            std::error_code e1;
            if (fs::equivalent(a, b, e1)) return true;
            return fs::path(Text_Bereinigt(a)).lexically_normal() == fs::path(Text_Bereinigt(b)).lexically_normal();
        };
        if (gleich(g.Jahres_Pfad[0], g.Jahres_Pfad[1])) {
            g.Backup_Ein = false;
            dialoge.meldung("Backup-Folder " + g.Jahres_Pfad[1] + "\nis the same as the Logfile-Folder\n" +
                            g.Jahres_Pfad[0] + "!\n\nselect a real FOLDER!");
        }
    }
    return true;
}

}  // namespace fx
