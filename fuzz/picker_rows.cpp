// Feeds arbitrary text to the batch file picker's readers of outside text: a file name, a list row taken
// back, a typed from-date and the user folder test. None may crash or read out of bounds, and what they
// accept must be consistent (an accepted name gives a 12-character serial and a key of 8 characters).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "views/chargen_auswahl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view t(reinterpret_cast<const char*>(data), size);
    if (const auto c = fx::Chargen_Name_Lesen(t)) {
        if (c->serie.size() != 12 || c->schluessel.size() != 8 || c->nummer < 0) __builtin_trap();
    }
    if (const auto z = fx::Zeile_Nehmen(t, "/log/2024", "/csv")) {
        if (z->datei.size() < 27) __builtin_trap();
    }
    const fx::DateTime jetzt{2024, 6, 1, 12, 0, 0}, alt{2024, 1, 1, 0, 0, 0};
    // The system's date form: the first byte chooses one of those a system may use.
    using Folge = fx::Regionalformat::Folge;
    static constexpr fx::Regionalformat kFormen[] = {{',', '.', Folge::TMJ}, {'.', '/', Folge::MTJ}, {'.', '-', Folge::JMT}};
    const fx::Regionalformat& form = kFormen[size > 0 ? data[0] % 3 : 0];
    const fx::DateTime ab = fx::Datum_Eingabe(t, jetzt, alt, form);
    const fx::DateTime tag{ab.jahr, ab.monat, ab.tag, 0, 0, 0}, heute{jetzt.jahr, jetzt.monat, jetzt.tag, 0, 0, 0};
    if (ab.jahr < 2005 || tag > heute) __builtin_trap();  // never a later day than today
    (void)fx::Auswahl_ab_Vorgabe(t);
    const fx::DateTime gewechselt = fx::Auswahl_ab_Ordnerwechsel(t, ab);
    if (!(gewechselt == ab) && !(gewechselt == fx::DateTime{2005, 1, 1, 0, 0, 0})) __builtin_trap();
    (void)fx::Info_Zeilen(std::string(t));
    return 0;
}
