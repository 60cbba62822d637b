// The error list service: every line is dated by the clock it was given, in the system date format, and a
// fault that persists is listed once (or once per run of repeats), not on every occurrence.
#include "base/fehlerliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/datum.h"
#include "base/ports.h"

namespace {

class Uhr_Stellbar : public fx::Uhr {
public:
    fx::DateTime jetzt() const override { return zeit; }
    std::int64_t millisekunden() const override { return 0; }
    fx::DateTime zeit{2026, 12, 13, 9, 5, 7};
};

// A system date format as a user may set it: ISO order.
class Iso_Format : public fx::Datumsformat {
public:
    std::string text(const fx::DateTime& t) const override {
        char b[32];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d", t.jahr, t.monat, t.tag, t.stunde, t.minute);
        return b;
    }
    std::optional<fx::DateTime> lesen(std::string_view) const override { return std::nullopt; }
};

TEST(Fehlerliste, LinesCarryTheClocksDateInTheSystemFormat) {
    std::vector<std::string> zeilen;
    Uhr_Stellbar uhr;
    fx::Fehlerliste liste(zeilen, uhr);
    liste.eintragen("Ofen 1: first");
    uhr.zeit.sekunde = 9;
    liste.eintragen("Ofen 1: first");  // listed every time
    Iso_Format iso;
    liste.set_datumsformat(iso);
    liste.eintragen("third");
    EXPECT_EQ(zeilen, (std::vector<std::string>{"13.12.2026 09:05:07   Ofen 1: first",
                                                "13.12.2026 09:05:09   Ofen 1: first", "2026-12-13 09:05   third"}));
}

TEST(Fehlerliste, APersistingFaultIsListedOnceUntilItIsGone) {
    std::vector<std::string> zeilen;
    Uhr_Stellbar uhr;
    fx::Fehlerliste liste(zeilen, uhr);
    EXPECT_TRUE(liste.einmal("a", "folder missing"));
    EXPECT_FALSE(liste.einmal("a", "folder missing"));
    EXPECT_TRUE(liste.einmal("b", "other furnace"));  // keys are apart
    EXPECT_TRUE(liste.gemeldet("a"));
    liste.behoben("a");
    EXPECT_FALSE(liste.gemeldet("a"));
    EXPECT_TRUE(liste.einmal("a", "folder missing"));
    EXPECT_EQ(zeilen.size(), 3u);
    // Two writers over one list keep their own keys.
    fx::Fehlerliste andere(zeilen, uhr);
    EXPECT_TRUE(andere.einmal("a", "elsewhere"));
    EXPECT_EQ(zeilen.size(), 4u);
}

TEST(Fehlerliste, ARepeatingNumberIsListedAgainOnlyAfterItsCountOfRepeats) {
    std::vector<std::string> zeilen;
    Uhr_Stellbar uhr;
    fx::Fehlerliste liste(zeilen, uhr);
    struct Schritt {
        const char* schluessel;
        bool gelistet;
    };
    // A block of 3: the same key is suppressed three times, then listed again; another key lists at once.
    const Schritt schritte[] = {{"10061", true},  {"10061", false}, {"10061", false}, {"10061", false},
                                {"10061", true},  {"10061", false}, {"13", true},     {"10061", true},
                                {"10061", false}, {"13", true}};
    for (const Schritt& s : schritte) {
        const std::size_t vorher = zeilen.size();
        EXPECT_EQ(liste.gesperrt(s.schluessel, std::string("Err: ") + s.schluessel, 3), s.gelistet)
            << "line " << vorher << " key " << s.schluessel;
        EXPECT_EQ(zeilen.size(), vorher + (s.gelistet ? 1 : 0));
    }
}

// A routine shared with the windows, run by a part of the program that runs by itself: its notice is one
// line of the list, its question gets "cancel" and asks nobody.
TEST(Fehlerliste, NoticesOfARoutineRunByItselfBecomeLinesAndItsQuestionsAreCancelled) {
    std::vector<std::string> zeilen;
    Uhr_Stellbar uhr;
    fx::Fehlerliste liste(zeilen, uhr);
    fx::Fehlerlisten_Meldungen meldungen(liste);
    fx::Dialoge& port = meldungen;
    port.meldung("Backup-Folder a\nis the same as the Logfile-Folder\r\na!\r\n\r\nselect a real FOLDER!\n", "Titel");
    EXPECT_EQ(port.frage("Folder Not found!", {"LOG-Files", "/x", "", "Create? "}, 3), fx::Antwort::Abbruch);
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          "13.12.2026 09:05:07   Backup-Folder a is the same as the Logfile-Folder a! select a real "
                          "FOLDER!"}));
}

}  // namespace
