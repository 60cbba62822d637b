#include "programs/prog_wahl.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "frame/ui_text.h"

namespace fx {

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

int hex_wert(char c) {
    if (ziffer(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A hex or octal literal: up to four digits is a 16-bit value, up to eight a 32-bit value, as the
// line-input parse types them (&HFFFF is -1).
double ganzzahl_literal(std::string_view s, int basis) {
    std::uint64_t v = 0;
    std::size_t n = 0;
    for (char c : s) {
        const int d = basis == 16 ? hex_wert(c) : ((c >= '0' && c <= '7') ? c - '0' : -1);
        if (d < 0) break;
        if (v < (std::uint64_t{1} << 40)) v = v * static_cast<unsigned>(basis) + static_cast<unsigned>(d);
        ++n;
    }
    if (v <= 0xFFFF && n <= (basis == 16 ? 4u : 6u)) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    if (v <= 0xFFFFFFFFu) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<double>(v);
}

}  // namespace

double val_zahl(std::string_view text) {
    std::string s;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char art = static_cast<char>(s[1] | 0x20);
        if (art == 'h') return ganzzahl_literal(std::string_view(s).substr(2), 16);
        if (art == 'o') return ganzzahl_literal(std::string_view(s).substr(2), 8);
        return ganzzahl_literal(std::string_view(s).substr(1), 8);
    }
    std::string zahl;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) zahl += s[i++];
    bool ziffern = false;
    while (i < s.size() && ziffer(s[i])) {
        zahl += s[i++];
        ziffern = true;
    }
    if (i < s.size() && s[i] == '.') {
        zahl += s[i++];
        while (i < s.size() && ziffer(s[i])) {
            zahl += s[i++];
            ziffern = true;
        }
    }
    if (!ziffern) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exp = "e";
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exp += s[k++];
        bool exp_ziffern = false;
        while (k < s.size() && ziffer(s[k])) {
            exp += s[k++];
            exp_ziffern = true;
        }
        if (exp_ziffern) zahl += exp;
    }
    const char* anfang = zahl.data();
    if (*anfang == '+') ++anfang;  // from_chars takes no plus sign
    double v = 0;
    const auto [ende, fehler] = std::from_chars(anfang, zahl.data() + zahl.size(), v);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        // Too large or too small for a double: the sign decides which limit.
        const bool negativ = zahl[0] == '-';
        const bool klein = zahl.find("e-") != std::string::npos;
        if (klein) return 0;
        return negativ ? -1e308 : 1e308;
    }
    return v;
}

int programmnummer_aus_text(std::string_view text, int anzahl) {
    const double v = runde_halb_gerade(val_zahl(text));
    if (v < 1) return 1;
    if (v > anzahl) return std::max(anzahl, 1);
    return static_cast<int>(v);
}

std::string prog_listenzeile(const Prog_Eintrag& e) {
    char nr[8];
    std::snprintf(nr, sizeof nr, "%03d", e.nummer);
    const auto& b = e.gesichert;
    char zeit[32];
    std::snprintf(zeit, sizeof zeit, "%02u.%02u.%02u %02u:%02u", static_cast<unsigned>(b[0]),
                  static_cast<unsigned>(b[1]), static_cast<unsigned>(b[2] % 100), static_cast<unsigned>(b[3]),
                  static_cast<unsigned>(b[4]));
    return std::string(nr) + "  " + e.name + "  " + zeit;
}

Prog_Wahl::Prog_Wahl(const Globale_Daten& g, Zustand& z, std::function<DateTime()> jetzt)
    : g_(g), z_(z), jetzt_(std::move(jetzt)) {}

std::string Prog_Wahl::titel() const { return titel_.empty() ? ui_text(g_, 90) : titel_; }

void Prog_Wahl::laden(std::uint8_t vorwahl) {
    oeffnen_ = loeschen_ = false;
    oefen_.clear();
    ofen_index_ = -1;
    titel_.clear();
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        if (!g_.Ofen_mit_Programm[fi]) continue;
        oefen_.emplace_back(std::to_string(f + 1) + ":" + std::string(g_.Ofen_Name2[fi].view()),
                            static_cast<std::uint8_t>(f + 1));
    }
    nummer_text_.clear();
    // The furnace the window is opened for: the program editor's furnace, which the last furnace choice
    // here set as well as a program taken from a controller ("Programm Edit").
    const std::uint8_t ofen = vorwahl;
    if (ofen != 0) {
        for (std::size_t i = 0; i < oefen_.size(); ++i) {
            if (oefen_[i].second == ofen) {
                ofen_waehlen(static_cast<int>(i));
                return;
            }
        }
        // Not offered: nothing chosen, the list stays empty.
        programme_.clear();
        auswahl_ = -1;
        return;
    }
    if (!oefen_.empty()) ofen_waehlen(0);
}

void Prog_Wahl::ofen_waehlen(int index) {
    if (index < 0 || index >= static_cast<int>(oefen_.size())) return;
    ofen_index_ = index;
    z_.ofen = oefen_[static_cast<std::size_t>(index)].second;
    const std::int16_t laenge = g_.Ofen_Namenlaenge[static_cast<std::size_t>(z_.ofen - 1)];
    z_.namenlaenge = laenge > 16 ? 30 : 16;
    liste_laden();
}

void Prog_Wahl::liste_laden() {
    programme_.clear();
    auswahl_ = -1;
    z_.nr = 0;
    nummer_text_.clear();
    oeffnen_ = loeschen_ = false;
    const Programmdatei_Wahl wahl = programmdatei_fuer_ofen(g_, g_.Prog_Pfad, z_.ofen);
    if (!wahl.datei) {
        z_.datei.clear();
        meldung_ = wahl.fehler;
        return;
    }
    z_.datei = *wahl.datei;
    std::error_code ec;
    if (!std::filesystem::exists(z_.datei, ec)) {
        std::string fehler;
        if (!Programmdatei_Anlegen(z_.datei, g_.Prog_Anzahl, jetzt_(), fehler)) meldung_ = fehler;
    }
    titel_ = z_.datei.string();
    tipp_ = titel_;
    if (!std::filesystem::exists(z_.datei, ec)) return;
    Prog_Liste liste = prog_datei_auflisten(z_.datei, g_.Prog_Anzahl, z_.namenlaenge);
    if (!liste.fehler.empty()) {
        meldung_ = liste.fehler;
        return;
    }
    programme_ = std::move(liste.eintraege);
}

std::vector<std::string> Prog_Wahl::zeilen() const {
    std::vector<std::string> z;
    z.reserve(programme_.size());
    for (const auto& e : programme_) z.push_back(prog_listenzeile(e));
    return z;
}

void Prog_Wahl::nummer_zeigen() {
    char t[16];
    std::snprintf(t, sizeof t, "%03d", z_.nr);
    nummer_text_ = t;
}

void Prog_Wahl::liste_klick(int zeile) {
    fokus_oeffnen_ = false;
    oeffnen_ = false;
    if (zeile < 0 || zeile >= static_cast<int>(programme_.size())) {
        auswahl_ = -1;
        return;
    }
    auswahl_ = zeile;
    z_.nr = programme_[static_cast<std::size_t>(zeile)].nummer;
    // Writing the number box from here does not count as typing: the selection stays.
    nummer_zeigen();
    if (!z_.datei.empty()) {
        oeffnen_ = true;
        loeschen_ = true;
    }
}

bool Prog_Wahl::liste_doppelklick(int zeile) {
    liste_klick(zeile);
    return auswahl_ >= 0 && !z_.datei.empty() && z_.nr >= 1;
}

void Prog_Wahl::nummer_geaendert() { auswahl_ = -1; }

void Prog_Wahl::nummer_verlassen(std::string_view text) {
    z_.nr = programmnummer_aus_text(text, g_.Prog_Anzahl);
    nummer_zeigen();
    fokus_oeffnen_ = false;
    if (!z_.datei.empty()) {
        oeffnen_ = true;
        if (auswahl_ >= 0) loeschen_ = true;
        fokus_oeffnen_ = true;
    } else {
        oeffnen_ = loeschen_ = false;
    }
}

std::optional<Loesch_Frage> Prog_Wahl::loesch_frage() const {
    if (z_.nr < 1 || z_.datei.empty() || z_.ofen < 1 || z_.ofen > kOefen) return std::nullopt;
    Loesch_Frage q;
    q.titel = ui_text(g_, 51) + " " + ui_text(g_, 61) + "!";
    q.zeilen = {std::string(g_.Ofen_Name[static_cast<std::size_t>(z_.ofen - 1)].view()) + ", " + ui_text(g_, 51) +
                    " " + std::to_string(z_.nr),
                "", ui_text(g_, 91), ui_text(g_, 92) + "? "};
    return q;
}

void Prog_Wahl::loeschen_bestaetigt() {
    if (z_.nr < 1) return;
    std::string fehler;
    if (!Programm_Loeschen(z_.datei, z_.nr, g_.Prog_Anzahl, fehler)) {
        // The file still holds the program: so does the list, and the choice stays for another try.
        meldung_ = fehler;
        return;
    }
    for (auto i = static_cast<int>(programme_.size()) - 1; i >= 0; --i) {
        if (programme_[static_cast<std::size_t>(i)].nummer == z_.nr) {
            programme_.erase(programme_.begin() + i);
            if (auswahl_ == i) auswahl_ = -1;
            if (auswahl_ > i) --auswahl_;
            break;
        }
    }
    z_.nr = 0;
    nummer_text_.clear();
    // Nothing is chosen any more: neither key may act on program 0.
    oeffnen_ = loeschen_ = false;
}

Programm_Referenz Prog_Wahl::referenz() const {
    Programm_Referenz r;
    r.ofen = z_.ofen;
    r.nr = z_.nr;
    r.datei = z_.datei;
    r.namenlaenge = z_.namenlaenge;
    return r;
}

std::string Prog_Wahl::meldung_nehmen() {
    std::string m;
    m.swap(meldung_);
    return m;
}

}  // namespace fx
