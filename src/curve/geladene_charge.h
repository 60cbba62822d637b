// Everything the batch curve window knows about the batch file it shows, computed without a window:
// the header (furnace name, channel table, writer, message texts), the time span and time scale of the
// batch, the decoded lists (one entry per decoded record: values, set points, status words, program
// steps, extra values), the segment and message summary, the 361 time slots of the visible window, the
// pen colours, and the CSV file and value-table text.
//
// A running batch grows record by record: Charge_Online() reads only the bytes appended since the last
// read (and the few information records already known, which the recorder may rewrite in place),
// appends to the lists, extends the summary, and extends the slots when the visible window did not
// change; so a refresh costs work in proportion to what was appended.
//
// The decoder state (group state machine, controller word image, extra values, step fields) belongs to
// this object and starts afresh with every loaded batch, so a file decodes the same whatever was shown
// before. Every index a file produces (channel words into the word image, step numbers, information
// text offsets) is bounds-checked; a partial last record reads as zero bytes.
//
// The shared tables of column 0 (the batch shown) live in Globale_Daten; the channel-table routines that
// turn the header's channel words into names, units, divisors and word numbers are handed in.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/datetime.h"
#include "frame/globale_daten.h"
#include "base/ports.h"
#include "formats/batch_file.h"
#include "base/schritt_format.h"
#include "base/v16_block.h"

namespace fx {

inline constexpr int kSlots = 361;         // slots 0..360 of the visible window
inline constexpr int kKurvenKanaele = 11;  // channels 0..10 of the curve window

// How the text of an entry after its time stamp is made from the entry (see Geladene_Charge::Rest). A
// long batch has millions of entries and a user looks at a few of them: entries keep their typed values
// and are formatted only when shown or exported.
enum class Eintrag_Art : std::uint8_t {
    Leer,          // ""
    Grad,          // wert, whole degrees
    Prozent,       // wert, whole percent
    Marke,         // the running, halted or off mark of wert 10, 6 or 2
    Ampere,        // wert in 0.1 A
    Volt,          // wert in 0.1 V
    Ohm,           // daten: the resistance in 0.001 Ohm (wert is 0 when it lies outside 1..31999)
    Hex,           // wert as four hexadecimal digits
    Blank45,       // 45 blanks
    Stellwert,     // daten: the output word of a zone, six digits
    Kanalwert,     // wert with the divisor and unit of channel daten
    Schritt,       // daten: group row whose program step fields make the coded step line
    Extrawerte,    // daten: extra-value row whose 18 values make the program status line
};

// One entry of a decoded list: the time stamp (index into the stamp table of the batch), the item value
// and what its text is made of. Entries are computed from the batch's rows when asked for.
struct Listen_Eintrag {
    std::uint32_t zeit = 0;
    std::int32_t wert = 0;
    // A resistance of up to 32767000 and a row number fit 27 bits.
    std::int32_t daten : 27 = 0;
    Eintrag_Art art : 5 = Eintrag_Art::Leer;
};

// The decoded rows of a batch, one packed vector per kind of row. Every list of the curve window is a
// view over these rows: a list holds no per-entry data while its entries are rows 0..n-1 of one kind.
enum class Zeilen_Art : std::uint8_t { Messpunkt, Gruppe, Extra };

struct Chargen_Zeilen {
    // A measurement record of the fixed layout: its seven values.
    struct Messpunkt {
        std::uint32_t zeit = 0;
        std::array<std::int16_t, 7> v{};
    };
    // The channel values of a complete group of coded records (channels 1..10 at index 0..9).
    struct Gruppe {
        std::uint32_t zeit = 0;
        std::array<std::int16_t, 10> soll{}, wert{}, stell{};
        std::array<std::int16_t, 2> bits{};
        std::uint16_t marke = 0;  // bit k-1: channel k shows the running mark instead of its value
        SchrittFelder schritt{};
    };
    // The extra values of a code-162 record with the step number they were taken at.
    struct Extra {
        std::uint32_t zeit = 0;
        std::uint8_t schritt_nr = 0;
        std::array<std::int16_t, 18> werte{};
    };
    std::vector<Messpunkt> messpunkte;
    std::vector<Gruppe> gruppen;
    std::vector<Extra> extras;
    // Running maximum of the rows' minute keys (stamp time with the second taken as 0), for the value lists
    // drawn from a single kind of row.
    std::vector<std::int64_t> messpunkt_max, gruppe_max;

    // Empties every vector; keeps their capacity unless it is far more than saetze records need.
    void leeren(std::size_t saetze);
};

// Which list of the curve window a Kurven_Liste is.
enum class Listen_Art : std::uint8_t { Wert, Soll, Meld };

// How the entries of each list are made from the rows. Inline: a load walks every entry of the status
// lists once, and a window walks the entries it draws.

// The running, halted or off mark of a status word.
inline std::int16_t Marke_Von(std::int16_t st) {
    if ((st & 1) != 0) return 10;
    return (st & 2) != 0 ? std::int16_t{6} : std::int16_t{2};
}

inline Listen_Eintrag Eintrag_Von(std::uint32_t zeit, std::int32_t wert, Eintrag_Art art, std::int32_t daten = 0) {
    Listen_Eintrag e;
    e.zeit = zeit;
    e.wert = wert;
    e.daten = daten;
    e.art = art;
    return e;
}

// The resistance entry of a measurement record (current and voltage in channels 4 and 5).
Listen_Eintrag Ohm_Eintrag(const Chargen_Zeilen::Messpunkt& m);

// Entry of list (art, k) made from one measurement record of the fixed layout.
[[gnu::always_inline]] inline Listen_Eintrag Aus_Messpunkt(const Chargen_Zeilen::Messpunkt& m, Listen_Art art, int k) {
    const auto& v = m.v;
    if (art == Listen_Art::Meld) {
        if (k == 0) return Eintrag_Von(m.zeit, v[5], Eintrag_Art::Hex);
        if (k == 1) return Eintrag_Von(m.zeit, v[6], Eintrag_Art::Hex);
        return Eintrag_Von(m.zeit, 0, Eintrag_Art::Blank45);
    }
    switch (k) {
        case 0:
            return Eintrag_Von(m.zeit, v[0], Eintrag_Art::Grad);
        case 1:
            return Eintrag_Von(m.zeit, v[1], Eintrag_Art::Grad);
        case 2:
            return Eintrag_Von(m.zeit, v[2] & 0xFF, Eintrag_Art::Prozent);
        case 3:
            return Eintrag_Von(m.zeit, Marke_Von(v[5]), Eintrag_Art::Marke);
        case 4:
            return Eintrag_Von(m.zeit, v[3], Eintrag_Art::Ampere);
        case 5:
            return Eintrag_Von(m.zeit, v[4], Eintrag_Art::Volt);
        default:
            return Ohm_Eintrag(m);
    }
}

// Entry of list (art, k) made from one group of coded records (row number zeile).
[[gnu::always_inline]] inline Listen_Eintrag Aus_Gruppe(const Chargen_Zeilen::Gruppe& g, std::uint32_t zeile, Listen_Art art, int k) {
    if (art == Listen_Art::Meld) {
        if (k == 0) return Eintrag_Von(g.zeit, g.bits[0], Eintrag_Art::Hex);
        if (k == 1) return Eintrag_Von(g.zeit, g.bits[1], Eintrag_Art::Hex);
        if (k == 2) return Eintrag_Von(g.zeit, 0, Eintrag_Art::Leer);
        return Eintrag_Von(g.zeit, g.schritt.Schritt_Nr, Eintrag_Art::Schritt, static_cast<std::int32_t>(zeile));
    }
    const auto i = static_cast<std::size_t>(k - 1);
    if (art == Listen_Art::Soll) return Eintrag_Von(g.zeit, g.soll[i], Eintrag_Art::Stellwert, g.stell[i]);
    if ((g.marke >> i) & 1u) return Eintrag_Von(g.zeit, g.wert[i], Eintrag_Art::Marke);
    return Eintrag_Von(g.zeit, g.wert[i], Eintrag_Art::Kanalwert, k);
}

// A decoded list: a view over the batch's rows. Entries only ever get appended while a batch is shown.
class Kurven_Liste {
public:
    // Forward range over the entries, each computed when reached.
    class Bereich {
    public:
        class iterator {
        public:
            using value_type = Listen_Eintrag;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const Kurven_Liste* l, std::size_t i) : l_(l), i_(i) {}
            Listen_Eintrag operator*() const { return (*l_)[i_]; }
            iterator& operator++() {
                ++i_;
                return *this;
            }
            iterator operator++(int) {
                iterator t = *this;
                ++i_;
                return t;
            }
            bool operator==(const iterator& o) const { return i_ == o.i_; }

        private:
            const Kurven_Liste* l_ = nullptr;
            std::size_t i_ = 0;
        };
        explicit Bereich(const Kurven_Liste& l) : l_(&l) {}
        iterator begin() const { return {l_, 0}; }
        iterator end() const { return {l_, l_->size()}; }
        std::size_t size() const { return l_->size(); }
        bool empty() const { return l_->empty(); }
        Listen_Eintrag back() const { return (*l_)[l_->size() - 1]; }
        [[gnu::always_inline]] Listen_Eintrag operator[](std::size_t i) const { return (*l_)[i]; }

    private:
        const Kurven_Liste* l_;
    };

    Kurven_Liste() = default;
    Kurven_Liste(const Chargen_Zeilen* zeilen, Listen_Art art, int kanal)
        : zeilen_(zeilen), art_(art), kanal_(static_cast<std::uint8_t>(kanal)) {}

    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    [[gnu::always_inline]] Listen_Eintrag operator[](std::size_t i) const {
        Zeilen_Art t = tabelle_;
        std::uint32_t z = static_cast<std::uint32_t>(i);
        if (gemischt_) {
            t = static_cast<Zeilen_Art>(verweise_[i] >> 30);
            z = verweise_[i] & 0x3FFFFFFFu;
        }
        if (t == Zeilen_Art::Messpunkt) return Aus_Messpunkt(zeilen_->messpunkte[z], art_, kanal_);
        if (t == Zeilen_Art::Gruppe) return Aus_Gruppe(zeilen_->gruppen[z], z, art_, kanal_);
        const auto& x = zeilen_->extras[z];
        return Eintrag_Von(x.zeit, x.schritt_nr, Eintrag_Art::Extrawerte, static_cast<std::int32_t>(z));
    }
    // Whether an entry may have the value 3 (entries made as the running mark never have it).
    bool kann_drei() const {
        return gemischt_ || !(tabelle_ == Zeilen_Art::Messpunkt && art_ == Listen_Art::Wert && kanal_ == 3);
    }
    // The stamp index of entry i alone, without making the entry.
    std::uint32_t zeit(std::size_t i) const {
        Zeilen_Art t = tabelle_;
        std::size_t z = i;
        if (gemischt_) {
            t = static_cast<Zeilen_Art>(verweise_[i] >> 30);
            z = verweise_[i] & 0x3FFFFFFFu;
        }
        if (t == Zeilen_Art::Messpunkt) return zeilen_->messpunkte[z].zeit;
        if (t == Zeilen_Art::Gruppe) return zeilen_->gruppen[z].zeit;
        return zeilen_->extras[z].zeit;
    }
    Bereich eintraege() const { return Bereich(*this); }

private:
    friend class Geladene_Charge;
    void leeren();
    // Appends row zeile of kind t (minute: its minute key). The common case, the next row of the list's own
    // kind, only counts.
    void anhaengen(Zeilen_Art t, std::uint32_t zeile, std::int64_t minute) {
        if (!gemischt_ && (n_ == 0 || t == tabelle_) && zeile == n_) {
            tabelle_ = t;
            ++n_;
            return;
        }
        anhaengen_gemischt(t, zeile, minute);
    }
    void anhaengen_gemischt(Zeilen_Art t, std::uint32_t zeile, std::int64_t minute);
    // Running maximum of the entries' minute keys, to find the first entry of a window by bisection.
    std::span<const std::int64_t> max_minute() const;

    const Chargen_Zeilen* zeilen_ = nullptr;
    Listen_Art art_ = Listen_Art::Wert;
    std::uint8_t kanal_ = 0;
    Zeilen_Art tabelle_ = Zeilen_Art::Messpunkt;
    bool gemischt_ = false;  // entries from more than one kind of row or not in row order
    std::size_t n_ = 0;
    // Only for a mixed list: the kind of row (top two bits) and row number of each entry, and for a value
    // list the running maximum of its own entries' minute keys.
    std::vector<std::uint32_t> verweise_;
    std::vector<std::int64_t> max_minute_;
};

// Routines of the frame that build the channel table of a column from its channel words.
struct Kanal_Routinen {
    std::function<void(Globale_Daten&, int spalte)> Kanal_Texte;
    std::function<void(Globale_Daten&, int spalte)> Ofen_Grundeinstellung;
};
// The frame's routines (the program uses these; tests may hand in others).
Kanal_Routinen Standard_Kanal_Routinen();

// Texts of the current language that the decoders and the summary write.
struct Kurven_Texte {
    std::string kommt = "kommt";          // text 18
    std::string geht = "geht";            // text 19
    std::string datei = "Datei";          // text 20
    std::string charge = "Charge";        // text 59
    std::string loeschen = "L\xF6schen";  // text 61
    std::string vorhanden = "vorhanden";  // text 81
    char dezimal = '.';                   // decimal separator of the number settings
};

// The texts above in the model's current language (decimal separator as given).
Kurven_Texte Kurven_Texte_Aus(const Globale_Daten& g, char dezimal = '.');

// The key states and axis labels that the time window gives (paging and zoom keys F1, F2, F6, F7).
struct Zeitachse {
    bool zurueck = false;                // F1
    bool vor = false;                    // F2
    bool zoom_ein = false;               // F6
    bool zoom_aus = false;               // F7
    std::array<std::string, 5> label{};  // Label1(0..4)
};

// The slot arrays of the visible window.
struct Kurven_Slots {
    std::array<std::array<std::int32_t, kSlots>, 12> Slot_Ist{};
    std::array<std::array<std::int32_t, kSlots>, kKurvenKanaele> Slot_Soll{};
    std::array<std::array<std::int32_t, kSlots>, kKurvenKanaele> Slot_Wert2{};
    std::array<std::int32_t, kSlots> Slot_Merker{};
    // Slots of a channel that hold no value: before the channel's first sample and after its last one (a
    // running batch ends at its newest sample). Their values are 0 and they are not drawn.
    std::array<std::array<bool, kSlots>, kKurvenKanaele> Slot_Leer{};
    std::array<std::array<std::int32_t, kSlots>, 18> V16_Werte{};
    std::array<std::string, kSlots> V16_Zeit{};
};

// Column choice of the CSV export and the value table.
struct Csv_Spalten {
    std::array<bool, 12> Soll{};
    std::array<bool, 12> Ist{};
    std::array<bool, 12> Out{};
};

enum class Csv_Ergebnis { Geschrieben, Abgebrochen, Fehler };

struct Csv_Tabelle {
    std::vector<std::string> zeilen;  // the lines of CSV_LIST (each with the item value 1)
    std::string text;                 // CSV_Text: the same lines, each followed by CR LF
};

class Geladene_Charge {
public:
    // The decoded rows and stamps of a long batch take tens of megabytes. A window that closes leaves them
    // (emptied, their memory kept) to the next one, so that a batch opened in a new window loads as fast as
    // in a window that showed one before: memory handed back and fetched anew costs a page fault per page.
    Geladene_Charge(Globale_Daten& g, Kanal_Routinen routinen, Kurven_Texte texte = {});
    ~Geladene_Charge();
    Geladene_Charge(const Geladene_Charge&) = delete;
    Geladene_Charge& operator=(const Geladene_Charge&) = delete;
    // Frees the memory kept for the next window.
    static void Vorrat_Freigeben();

    // Loads the batch file g.Chargen_Datei (serial and batch number as the picker set them in
    // g.Charge_Serie and g.Charge_Nr_Datei): header, lists, colours, labels, summary and slots.
    void Charge_geladen();
    // Takes in the records appended to the shown file since the last read.
    void Charge_Online();

    // Header and scan.
    void Kurven_ART();
    void Kurvenwerte_NEU();

    // The time window: recomputes the axis marks, key states and labels, then the slots.
    void Zeitachse_akt();
    void Kurven_Zeichnen();
    // Key actions of paging and zoom; each redraws.
    void Zeit_Zurueck();
    void Zeit_Vor();
    void Zoom_Ein();
    void Zoom_Aus();
    // Sets an arbitrary window start and scale and redraws.
    void Fenster_Setzen(const DateTime& zeit0, std::int32_t skala);

    // The pen colour of channels 0..10 (legend, read-out labels, traces and markers).
    std::array<std::uint32_t, kKurvenKanaele> Kurve_Farbe() const;

    // CSV file (modus false) or value-table text (modus true). The folder question and the overwrite
    // question go through dialoge; konfig_sichern is called after the CSV folder was created.
    Csv_Ergebnis CSV_EXPORT(bool modus, Dialoge& dialoge, Csv_Tabelle* tabelle = nullptr,
                            const std::function<void()>& konfig_sichern = {});
    // The column choice as the export applies it (the value table's choice once it was shown).
    Csv_Spalten Spalten(bool liste_auswahl) const;
    // The text of the CSV file or the value table without touching any file or question.
    Csv_Tabelle CSV_Text(bool modus, const Csv_Spalten& spalten) const;

    // The decoded lists.
    const Kurven_Liste& Wertliste(int k) const { return wertliste_[k]; }
    const Kurven_Liste& Sollliste(int k) const { return sollliste_[k]; }
    const Kurven_Liste& Meldliste(int k) const { return meldliste_[k]; }
    // The full text of an entry: its 15-character time stamp and the rest.
    std::string Text(const Listen_Eintrag& e) const;
    // The text of an entry after its time stamp.
    std::string Rest(const Listen_Eintrag& e) const;

    const Kurven_Slots& Slots() const { return slots_; }
    const Zeitachse& Achse() const { return achse_; }
    const std::string& Info_Meldetext() const;

    // Window texts: start, end and duration (Label2(2..4)), furnace name and serial line (Label3(0), (12)).
    const std::string& Label_Start() const { return label_start_; }
    const std::string& Label_Ende() const { return label_ende_; }
    const std::string& Label_Dauer() const { return label_dauer_; }
    bool Ende_Sichtbar() const { return ende_sichtbar_; }
    const std::string& Ofen_Titel() const { return ofen_titel_; }
    const std::string& Serien_Titel() const { return serien_titel_; }
    const std::string& Charge_Ofenname() const { return charge_ofenname_; }

    // Display line of program segment n (0..20): "S", the number, " B", the step line.
    const std::array<std::string, 21>& Segment_Zeile() const { return segment_zeile_; }

    // Time model.
    bool Zeit_Gesetzt() const { return zeit_gesetzt_; }
    const std::array<DateTime, 5>& Zeit() const { return zeit_; }
    std::int32_t Skala() const { return skala_; }
    std::int32_t Skala_Max() const { return skala_max_; }
    const DateTime& Start_Zeit() const { return start_zeit_; }
    const DateTime& Ende_Zeit() const { return ende_zeit_; }
    std::uint64_t Letzter_Satz() const { return letzter_satz_; }
    const std::array<bool, kKurvenKanaele>& Kanal_Fertig() const { return kanal_fertig_; }
    // The element current view's block with the extra values of the visible window, their times and the
    // number of channels filled in (the caller adds captions, unit and time axis).
    V16_Block V16_Uebergeben() const;
    // The number of channels whose extra values the element current view shows.
    std::int16_t V16_Kanaele() const { return v16_kanaele_; }

    Kurven_Texte& Texte() { return texte_; }
    // After the texts changed (a language change): the batch line and the summary in the new texts.
    void Texte_Anwenden();

private:
    // A time stamp: day, month, year, hour, minute and second, each below 100 (its text "JJMMTT HH:MM:SS" is
    // made from them when shown).
    struct Stempel {
        std::array<std::uint8_t, 6> teile{};
        std::int64_t minute_sek = 0;  // time of the stamp with the second taken as 0, in seconds
    };
    // The row memory kept between windows (see the constructor).
    struct Vorrat;
    static Vorrat& vorrat();

    // Walk state of one channel in the resampling.
    struct Gang {
        int s = -1;
        int pos = 0;
        std::int64_t t = 0;
        std::size_t naechster = 0;
        bool fertig = false;
        bool vorher = false;  // the channel has samples before the window start
        int von = -1;         // first slot that holds a value
    };

    // File access: the file opened for one refresh, read in runs of records; record r of a run read from
    // record puffer_ab (zero past what was read).
    class Leser;
    static Chargen_Satz satz_aus(std::span<const std::uint8_t> puffer, std::uint64_t puffer_ab, std::uint64_t r);
    bool sonderserie() const;
    bool usb_import() const;

    // The time of day, month, year, hour and minute (second 0) in seconds; the day's start is kept, as a
    // batch's records mostly share their day with the record before.
    std::int64_t minute_sekunden(std::uint8_t tag, std::uint8_t monat, std::int16_t jahr, std::uint8_t stunde,
                                 std::uint8_t minute);

    // Scan and decoders.
    void zeit_pruefen(const Chargen_Satz& s, std::uint64_t r);
    void dekodieren(std::span<const Chargen_Satz> saetze, std::uint64_t saetze_ab, std::uint64_t n,
                    std::uint64_t bis);
    void dekodieren_aus_datei(const Leser& leser, std::uint64_t n, std::uint64_t bis);
    void neu_stempel(const Chargen_Satz& s);
    // The minute keys of the rows appended before the first time stamp, which takes their time.
    void erster_stempel(std::int64_t minute);
    // The stamp index and minute key that a row appended now gets.
    std::uint32_t stempel_index() const;
    std::int64_t stempel_minute() const;
    std::string stempel_text(std::uint32_t z) const;
    void Eintrag_Messpunkt(const Chargen_Satz& s);
    // The row of a measurement record alone; the lists it feeds are counted on afterwards when they hold
    // nothing but the measurement rows in order.
    void messpunkt_zeile(const Chargen_Satz& s);
    bool messpunkt_listen_folgen() const;
    void messpunkt_listen_nachziehen();
    void Eintrag_Codiert(const Chargen_Satz& s);
    void gruppe_eintragen();
    void extra_eintragen();
    void decoder_zuruecksetzen();

    // Summary.
    void Eintrag_Meldung();
    void summary_zuruecksetzen();

    // Resampling.
    void slots_voll();
    void slots_weiter();
    void kanal_gehen(int k);
    void slot_fuellen(int k, int s, std::size_t i, bool erster);
    void slot_halten(int k, int s, std::size_t i);
    void extra_werte(int s, std::size_t i, bool grenze);
    void luecke_schliessen(int k, int s);
    void endtest(int k);
    void leere_slots();
    void ausklingen();

    std::int32_t teiler(int k) const;
    SchrittEinstellung schritt_einstellung() const;

    Globale_Daten& g_;
    Kanal_Routinen routinen_;
    Kurven_Texte texte_;

    // Lists and the stamp table.
    std::array<Kurven_Liste, kKurvenKanaele> wertliste_;
    std::array<Kurven_Liste, kKurvenKanaele> sollliste_;
    std::array<Kurven_Liste, 5> meldliste_;
    std::unique_ptr<Chargen_Zeilen> zeilen_;  // what the lists view
    std::vector<Stempel> stempel_;
    std::int32_t tag_schluessel_ = -1;  // day | month << 8 | year << 16
    std::int64_t tag_wert_ = 0;

    // File reading state.
    std::filesystem::path datei_;
    std::uint64_t gelesen_bis_ = 0;    // records scanned (whole ones; a partial tail is read again)
    std::uint64_t dekodiert_bis_ = 0;  // last record read by the decoding pass
    Chargen_Satz satz_alt_{};          // Log_Satz_Alt
    bool satz_alt_gesetzt_ = false;
    std::uint64_t letzter_satz_ = 0;
    std::uint64_t scan_ab_ = 5;
    std::uint64_t dekodier_ab_ = 5;
    std::array<std::uint64_t, 20> info_saetze_{};  // last record of each information code 9001..9020
    int zeitstempel_ = 0;                          // count of time stamps that moved the end
    std::int64_t start_sek_ = 0, ende_sek_ = 0;

    // Time model.
    bool zeit_gesetzt_ = false;
    std::array<DateTime, 5> zeit_{};
    DateTime start_zeit_{}, ende_zeit_{};
    std::int32_t skala_ = 20;
    std::int32_t skala_max_ = 2;
    Zeitachse achse_;
    std::string label_start_, label_ende_, label_dauer_;
    bool ende_sichtbar_ = false;
    std::string ofen_titel_, serien_titel_, charge_ofenname_;
    std::string serie_;            // serial and batch number of the batch shown, for the batch line
    std::int32_t charge_nr_ = 0;
    std::array<bool, kKurvenKanaele> kanal_fertig_{};

    // Decoder state.
    std::array<std::int16_t, 701> code_abbild_{};
    std::int16_t code_letzter_ = 0;
    bool code_gruppe_ok_ = false;
    std::int16_t code_folge_ = 0;
    bool codiert_flag_ = false;
    std::array<std::int16_t, 11> zonen_soll_{}, zonen_ist_{}, zonen_stell_{};
    std::array<std::int16_t, 2> zonen_bits_{};
    std::array<std::int16_t, 18> zonen_extra_{};
    SchrittFelder schritt_{};
    std::int16_t v16_kanaele_ = 0;

    // Summary state (extended entry by entry; the text is assembled when asked for).
    std::size_t meld_n_ = 0;
    int seg_letzter_ = 0;
    int ereignis_letzter_ = 0;
    std::array<std::int32_t, 2> meldewort_alt_{};
    std::array<std::string, 21> segment_zeile_;
    std::string segment_liste_;
    // Event list: lines, or a reference to a segment line (filled in when the text is assembled).
    struct Ereignis {
        std::string text;
        int segment = -1;
    };
    std::vector<Ereignis> ereignisse_;
    SchrittFelder summary_schritt_{};
    bool summary_gleich_ = true;      // the step and status lists had equal lengths at each extension
    bool summary_ohne_zeit_ = false;  // summary lines were built before the first time stamp was read
    mutable std::string meldetext_;
    mutable bool meldetext_gueltig_ = false;

    // Resampling state.
    Kurven_Slots roh_;    // slots before the final fading pass
    Kurven_Slots slots_;  // what the window draws
    std::array<Gang, kKurvenKanaele> gang_{};
    bool drei_offen_ = false;
    bool drei_gesehen_ = false;  // a status entry of value 3: its flag crosses channels, so no extension
    bool slots_fortsetzbar_ = false;
    bool slots_ohne_stempel_ = false;  // the slots were walked while no time stamp had been decoded
    std::int64_t slots_zeit0_ = 0;
    std::int32_t slots_skala_ = 0;
    int slots_kanaele_ = 0;
    // Smallest entry index whose partner entry was missing when its slot was filled.
    std::array<std::size_t, kKurvenKanaele> partner_fehlte_{};  // set-point entries
    std::size_t m3_fehlte_ = 0;                                 // step entries (channel 0)
    std::size_t m4_fehlte_ = 0;                                 // extra-value entries (channel 0)
};

}  // namespace fx
