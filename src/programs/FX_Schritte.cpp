// The step editor on Qt.
#include "programs/FX_Schritte.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "base/datum.h"
#include "frame/kanal_tabellen.h"
#include "base/ports.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "link/sps_daten.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "platform/fokus_park_qt.h"
#include "platform/twips.h"
#include "programs/prog_puffer.h"
#include "programs/programm_transfer.h"
#include "programs/schritt_namen.h"

namespace fx {

namespace {

// Converts a CP1252 string from the core into a QString for display.
QString q(std::string_view t) { return platform::fromCp1252(t); }

// Default clock used when Dienste::jetzt is empty: the local date and time split into their six
// parts.
DateTime system_jetzt() {
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                    t.time().second()};
}

// Converts a twips rectangle from the core layout into pixels; width and height are clamped at 0,
// so a negative size from the layout gives an empty widget instead of a negative one.
QRect px(const Rechteck& r) {
    using namespace platform;
    return {twips_zu_pixel_x(r.left), twips_zu_pixel_y(r.top), std::max(0, twips_zu_pixel_x(r.width)),
            std::max(0, twips_zu_pixel_y(r.height))};
}

const QColor kGelb(0xFF, 0xFF, 0xC0);  // a field being edited

// Ausgabe_AKT calls this for every control on every refresh; a name that is already set is left
// alone.
void name_setzen(QWidget* w, const std::string& name) {
    const QString n = q(name);
    if (w->accessibleName() != n) w->setAccessibleName(n);
}

}  // namespace

// The chart: grid lines and one set-point segment per column, all computed in core.
class Schritt_Bild : public QWidget {
public:
    explicit Schritt_Bild(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("picture1")); }
    // Both point to the editor's layout_ and anzeige_ and are set by Ausgabe_AKT; the chart owns
    // neither, and while either is null only the white frame is drawn.
    const Schritt_Layout* layout = nullptr;
    const Anzeige* anzeige = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!layout || !anzeige) return;
        using namespace platform;
        // Layout coordinates are in twips inside the chart's margin: kBildRand is added before the
        // conversion to pixels.
        const double rand = kBildRand;
        auto x = [&](double t) { return twips_zu_pixel_x(t + rand); };
        auto y = [&](double t) { return twips_zu_pixel_y(t + rand); };
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        for (const Linie& l : layout->line1) p.drawLine(x(l.x1), y(l.y1), x(l.x2), y(l.y2));
        p.setPen(QPen(Qt::red, 2));
        const double hi = layout->innen_hoehe;
        // f is twips per scale unit, with a scale below 1 taken as 1. With innen_hoehe 2000 and
        // skala_max 1000, f is 2, and a level of 500 is drawn at 2000 - 1000 = 1000, half way up;
        // y grows downward, hence hi minus the level.
        const double f = hi / std::max(anzeige->skala_max, 1);
        for (std::size_t c = 0; c < 8; ++c) {
            const Spalte_Anzeige& s = anzeige->spalten[c];
            // A column whose set-point line is hidden draws no segment.
            if (!s.linie_sichtbar) continue;
            const Linie& l = layout->line_soll[c];
            p.drawLine(x(l.x1), y(hi - s.pegel_links * f), x(l.x2), y(hi - s.pegel_rechts * f));
        }
    }
};

FX_Schritte::FX_Schritte(Globale_Daten& g, const Programm_Referenz& ref, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), ref_(ref), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_Schritte"));
    if (!d_.jetzt) d_.jetzt = system_jetzt;
    // Paste mode is decided once, from the global setting at construction.
    einfuegen_ = g_.Einfuege_Modus != 0;
    // While im_aufbau_ is set, combo refills and language changes do not write into the program.
    im_aufbau_ = true;

    for (std::size_t k = 0; k < 4; ++k) {
        label7_[k] = new QLabel(this);
        label7_[k]->setObjectName(QStringLiteral("Label7_%1").arg(k));
    }
    label7_[0]->setToolTip(QStringLiteral("Bezeichnung Ofen"));
    label7_[1]->setToolTip(QStringLiteral("Programm-Nr."));
    label7_[2]->setToolTip(QStringLiteral("Datum, letztes Speichern"));
    label7_[3]->setToolTip(QStringLiteral("Zeit, letztes Speichern"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setToolTip(QStringLiteral("Programmbezeichnung"));
    // The name box holds at most the reference's name length.
    text1_->setMaxLength(ref_.namenlaenge);
    text1_->installEventFilter(this);
    // Enter in the hidden box only empties it.
    park_ = new platform::FokusPark(this);
    // The window's focus rests in the hidden box, so that no field is being edited when it opens.
    setFocusProxy(park_);
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    // The scroll value is the step shown in column 0; a page moves by the number of visible
    // columns.
    hscroll_->setRange(0, kErsterSchrittMax);
    hscroll_->setPageStep(kSpaltenSichtbar);
    bild_ = new Schritt_Bild(this);
    // Factory for the numeric step fields: right aligned, limited in length and watched by
    // eventFilter for focus and Enter.
    auto neues_feld = [this](const QString& name, int c, int laenge) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("%1_%2").arg(name).arg(c));
        f->setMaxLength(laenge);
        f->setAlignment(Qt::AlignRight);
        f->installEventFilter(this);
        return f;
    };
    for (int c = 0; c < 8; ++c) {
        const auto i = static_cast<std::size_t>(c);
        label1_[i] = new QLabel(this);
        label1_[i]->setAlignment(Qt::AlignCenter);
        // Read by its name ("Befehl Schritt 3") with the command it shows as its value.
        combo2_[i] = new platform::Auswahl(this);
        combo2_[i]->setObjectName(QStringLiteral("Combo2_%1").arg(c));
        sollwert_[i] = neues_feld(QStringLiteral("Sollwert"), c, 7);
        gradient_[i] = neues_feld(QStringLiteral("Gradient"), c, 7);
        maxout_[i] = neues_feld(QStringLiteral("MaxOUT"), c, 3);
        zuluft_[i] = neues_feld(QStringLiteral("Zuluft"), c, 3);
        analog2_[i] = neues_feld(QStringLiteral("Analog2"), c, 4);
        soll_einh_[i] = new QLabel(this);
        grad_einheit_[i] = new QLabel(this);
        maxtxt_[i] = new QLabel(QStringLiteral("Max"), this);
        maxeinheit_[i] = new QLabel(QStringLiteral("%"), this);
        for (std::size_t o = 0; o < 4; ++o) {
            output_[o][i] = new QPushButton(this);
            output_[o][i]->setObjectName(QStringLiteral("OUTPUT%1_%2").arg(o + 1).arg(c));
            output_[o][i]->setAutoFillBackground(true);
            // A click first commits any field being typed, then flips bit o of the outputs of the
            // step now shown in column c: with Ausgang 0101 and o = 1 the step gets 0111. erster_
            // is read at click time, not when the button was made.
            connect(output_[o][i], &QPushButton::clicked, this, [this, o, c] {
                if (aktiv_) festschreiben(aktiv_);
                geaendert_ = true;
                Loadtaste();
                auto& s = prog_.Schritte[static_cast<std::size_t>(erster_ + c)];
                s.Ausgang = static_cast<std::uint8_t>(s.Ausgang ^ (1u << o));
                Ausgabe_AKT();
            });
        }
        // The item data is the command code. A refill in Schritte_Anzeigen runs under im_aufbau_
        // and writes nothing.
        connect(combo2_[i], &QComboBox::activated, this, [this, c](int eintrag) {
            if (im_aufbau_) return;
            const auto i = static_cast<std::size_t>(c);
            prog_.Schritte[static_cast<std::size_t>(erster_ + c)].Befehl =
                static_cast<std::uint8_t>(combo2_[i]->itemData(eintrag).toInt());
            Ausgabe_AKT();
        });
    }
    for (std::size_t t = 0; t < 4; ++t) outtxt_[t] = new QLabel(this);
    for (std::size_t k = 0; k < label3_.size(); ++k) {
        label3_[k] = new QLabel(this);
        label3_[k]->setObjectName(QStringLiteral("Label3_%1").arg(k));
        // Labels 0 to 8 are the time marks under the chart: the first left, the last right, the
        // rest centred; labels above 8 keep the default alignment.
        if (k <= 8) label3_[k]->setAlignment(k == 0 ? Qt::AlignLeft : k == 8 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    for (std::size_t k = 0; k < label6_.size(); ++k) {
        label6_[k] = new QLabel(this);
        label6_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The axis starts at a fixed 0; labels 1 to 4 are filled from anzeige_.achse.
    label6_[0]->setText(QStringLiteral("0"));
    leiste_ = new Tastenleiste_Qt(this);
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Funktion(k); });
    // Every scroll refills the columns for the new first step.
    connect(hscroll_, &QScrollBar::valueChanged, this, [this] { Schritte_Anzeigen(); });

    // Loading the program.
    ref_.nr = std::clamp(ref_.nr, 1, std::max<int>(g_.Prog_Anzahl, 1));
    // The two lowest bits of the command mask are always set for loading.
    const std::int16_t maske = static_cast<std::int16_t>(g_.Befehl_Maske | 3);
    // An empty program and the file's limits come first, so a furnace outside 1..kOefen still
    // shows an empty program.
    prog_ = leeres_programm(ref_.namenlaenge, d_.jetzt());
    grenzen_ = programm_grenzen(g_, ofen_index(), ref_.datei, maske);
    if (ref_.ofen >= 1 && ref_.ofen <= kOefen) {
        if (einfuegen_) {
            // Called under im_aufbau_, Programm_Einfuegen skips committing input and refreshing;
            // the constructor and the first resize do that.
            Programm_Einfuegen();
        } else {
            const Programm_Geladen l = Programm_Laden(g_, ref_, maske, d_.jetzt());
            // A load error is reported, yet the program and limits returned are taken all the
            // same.
            if (!l.ok && d_.dialoge) d_.dialoge->meldung(l.fehler);
            prog_ = l.programm;
            grenzen_ = l.grenzen;
        }
        // The limits found are written back to global data, in the entries of index 0 of the
        // output and analog flags.
        g_.Befehl_Maske = grenzen_.Befehl_Maske;
        g_.Ausgaenge_Da[0] = grenzen_.Ausgaenge_Da;
        g_.Analog_Da[0] = grenzen_.Analog_Da;
        const auto fi = static_cast<std::size_t>(ofen_index());
        // The caption shows the last digit of the furnace number: furnace 12 gives "[2]" before
        // the furnace name.
        label7_[0]->setText(q("[" + std::to_string(ref_.ofen % 10) + "]  " + std::string(g_.Ofen_Name[fi].view())));
        // The output configuration is read from the furnace series' file when one exists, else an
        // empty configuration is unpacked.
        if (const auto datei = ausgang_konfig_datei(g_.Pfad[0], g_.Ofen_Serie[fi].view())) {
            konfig_ = ausgang_konfig_lesen(*datei);
        } else {
            konfig_ = ausgang_konfig_entpacken({});
        }
    }
    text1_->setText(q(fx::name_feld(prog_.Name, ref_.namenlaenge)));
    // A pasted program shows the current time; a loaded one its saved date.
    labels_datum(einfuegen_ ? d_.jetzt() : prog_.Datum);
    setWindowTitle(q(ref_.datei.string()));
    // Loading and pasting during construction count as no change.
    geaendert_ = false;
    im_aufbau_ = false;
    texte_setzen();
    // Layout and the first filling of the columns happen in resizeEvent, which this size leads to.
    resize(platform::twips_zu_pixel_x(16890), platform::twips_zu_pixel_y(11670));
    // The editor registers itself for the copy, paste and key services; the destructor and
    // closeEvent remove it.
    if (d_.dienste) d_.dienste->programme = this;
}

FX_Schritte::~FX_Schritte() {
    // The entry is cleared only while it still points to this editor, so a newer editor's
    // registration stays.
    if (d_.dienste && d_.dienste->programme == this) d_.dienste->programme = nullptr;
}

Editor_Ofen FX_Schritte::editor_ofen() const {
    Editor_Ofen o;
    // Outside 1..kOefen the furnace data stays default.
    if (ref_.ofen < 1 || ref_.ofen > kOefen) return o;
    const auto fi = static_cast<std::size_t>(ofen_index());
    o.Max_Temp = g_.Max_Temp[fi];
    o.Art_Ist1 = Ofenart_Ist1(g_, ref_.ofen);
    o.Langname = ref_.langname();
    o.Mit_Argon = Ofen_mit_Argon(g_, ref_.ofen);
    return o;
}

// 'S', 'G', 'M' and 'Z' pick their row; any other letter gives the analog field. at() throws
// std::out_of_range for a column outside 0..7.
QLineEdit* FX_Schritte::feld(char art, int spalte) const {
    const auto i = static_cast<std::size_t>(spalte);
    switch (art) {
        case 'S':
            return sollwert_.at(i);
        case 'G':
            return gradient_.at(i);
        case 'M':
            return maxout_.at(i);
        case 'Z':
            return zuluft_.at(i);
        default:
            return analog2_.at(i);
    }
}

// Outputs are numbered 1 to 4, columns 0 to 7.
QPushButton* FX_Schritte::ausgang(int nr, int spalte) const {
    return output_.at(static_cast<std::size_t>(nr - 1)).at(static_cast<std::size_t>(spalte));
}

void FX_Schritte::labels_datum(const DateTime& t) {
    label7_[2]->setText(q(Datum_Text(t, "TTMMJJ")));
    label7_[3]->setText(q(Datum_Text(t, "HHMM")));
}

// Builds the state the key captions depend on. In paste mode the program never counts as changed.
void FX_Schritte::Loadtaste() {
    Tasten_Lage l;
    l.einfuegen = einfuegen_;
    l.ofen = ref_.ofen;
    if (einfuegen_) geaendert_ = false;
    l.geaendert = geaendert_;
    if (ref_.ofen >= 1 && ref_.ofen <= kOefen) {
        l.online = g_.Ofen_Online[static_cast<std::size_t>(ofen_index())];
        // Without a controller image the program counts as not running.
        l.programm_laeuft = d_.bild && (d_.bild->bits(ofen_index(), 37) & 1u) != 0;
    }
    const auto t = fx::Loadtaste(g_, l);
    // Trailing blanks of the display name would push a centred caption out of its button.
    for (int k = 0; k < 8; ++k) leiste_->beschriften(k, q(t[static_cast<std::size_t>(k)]).trimmed());
    tasten_einpassen();
}

// The texts of the UI text table, in the language in force: construction and every language change.
void FX_Schritte::texte_setzen() {
    // Paste mode shows a text from the UI table instead of a program number.
    label7_[1]->setText(einfuegen_ ? q(ui_text(g_, 4)) : QStringLiteral("Prog-Nr: %1").arg(ref_.nr));
    name_setzen(text1_, namenswort(g_, Namenswort::Name));
    name_setzen(hscroll_, namenswort(g_, Namenswort::Schritte));
    Loadtaste();
}

void FX_Schritte::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // During construction the constructor calls texte_setzen itself.
    if (e->type() != QEvent::LanguageChange || im_aufbau_) return;
    texte_setzen();
    // The command lists, hints and names of the columns.
    Schritte_Anzeigen();
}

void FX_Schritte::tasten_einpassen() {
    // A load caption carries the furnace's display name: a long one gets a smaller font, never a cut.
    for (int k = 0; k < 8; ++k) {
        QPushButton* b = leiste_->taste(k);
        QFont f = font();
        // Each key starts from the window font and shrinks by 0.5 pt while its caption plus 8 px
        // is wider than the button, down to 5 pt: a 10 pt caption 120 px wide on a 110 px button
        // shrinks until it fits, and a shorter caption gets the full size back.
        while (f.pointSizeF() > 5.0 && QFontMetrics(f).horizontalAdvance(b->text()) + 8 > b->width()) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
        b->setFont(f);
    }
}

void FX_Schritte::Programm_Einfuegen() {
    // Without a clip buffer nothing is pasted.
    if (!d_.puffer) return;
    // A value being typed belongs to the program it was typed for, not to the pasted one.
    if (!im_aufbau_) eingabe_abschliessen();
    // Writes the buffered program into prog_.
    Puffer_Einfuegen(*d_.puffer, prog_);
    // The pasted program comes with its name: the name field shows it, and a save or transfer takes it.
    text1_->setText(q(fx::name_feld(prog_.Name, ref_.namenlaenge)));
    labels_datum(d_.jetzt());
    // A program pasted into one opened from its file is a change that must not be closed unasked, even
    // when its commands equal the loaded ones.
    if (!einfuegen_) geaendert_ = true;
    // During construction the constructor and the first resize do the refresh.
    if (!im_aufbau_) {
        Loadtaste();
        hscroll_->setValue(0);
        Schritte_Anzeigen();
    }
}

void FX_Schritte::ProgCopy_aus_PC() {
    if (!d_.puffer) return;
    // A value still being typed belongs to the program the user sees, and so does the name in its box
    // (the program's own name changes only when it is saved or sent).
    if (aktiv_) festschreiben(aktiv_);
    // The copy takes the name from the box; prog_ itself keeps its name.
    Programm kopie = prog_;
    kopie.Name = platform::toCp1252(text1_->text());
    fx::ProgCopy_aus_PC(*d_.puffer, kopie);
}

void FX_Schritte::ProgCopy_aus_SPS() {
    // Reached only when the controller program view is closed: the program that view would show first is
    // the running program of the selected furnace.
    if (!d_.puffer || !d_.bild || g_.Ofen_Nr < 1 || g_.Ofen_Nr > kOefen) return;
    // Uses the furnace selected in global data, not the editor's furnace, with that furnace's
    // program size.
    const int fi = g_.Ofen_Nr - 1;
    fx::ProgCopy_aus_SPS(*d_.puffer, *d_.bild, fi, 0, g_.Prog_Gross[static_cast<std::size_t>(fi)],
                         Ofenart_Ist1(g_, g_.Ofen_Nr));
}

bool FX_Schritte::Puffer_Gefuellt() const { return d_.puffer && d_.puffer->Puffer_Gefuellt; }

void FX_Schritte::Tasten_freigeben(bool frei) {
    // Keys 0 to 6 are the load and save keys; key 7, the exit key, is left as it is.
    for (int k = 0; k <= 6; ++k) leiste_->taste(k)->setEnabled(frei);
}

void FX_Schritte::Schritte_Anzeigen() {
    // The columns are about to show other steps: a value being typed into a step's field goes to the step
    // it was typed for first, and its field is then no longer being edited. The name is no step's.
    if (hscroll_->value() != erster_ && aktiv_ != text1_) eingabe_abschliessen();
    erster_ = hscroll_->value();
    im_aufbau_ = true;
    for (int c = 0; c < 8; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int k = erster_ + c;
        QComboBox* box = combo2_[i];
        box->clear();
        // The command list depends on the step; findData gives -1 when the step's command is not
        // in it, leaving the box empty.
        for (const auto& [text, code] : befehl_liste(g_, g_.Befehl_Maske, k)) box->addItem(q(text), code);
        box->setCurrentIndex(box->findData(prog_.Schritte[static_cast<std::size_t>(k)].Befehl));
        // Step numbers are shown counting from 1.
        label1_[i]->setText(QString::number(k + 1));
    }
    im_aufbau_ = false;
    Ausgabe_AKT();
}

void FX_Schritte::Ausgabe_AKT() {
    const Editor_Ofen o = editor_ofen();
    // All texts, visibility and levels of the eight columns are computed by the core from the
    // program and the first shown step.
    anzeige_ = fx::Ausgabe_AKT(prog_, erster_, o, konfig_, geaendert_, g_, g_.Regional.dezimal);
    if (anzeige_.jetzt_geaendert) Loadtaste();
    const QPalette normal = palette();
    // The furnace number is clamped to 0..kOefen before it indexes the track names and extras.
    const auto n = static_cast<std::size_t>(std::clamp<int>(ref_.ofen, 0, kOefen));
    for (std::size_t c = 0; c < 8; ++c) {
        const Spalte_Anzeige& s = anzeige_.spalten[c];
        const bool offen_feld = aktiv_ != nullptr;
        // The field being typed in keeps its text, so a refresh does not overwrite the user's
        // input.
        auto setze = [&](QLineEdit* f, const std::string& t) {
            if (!(offen_feld && f == aktiv_)) f->setText(q(t));
        };
        setze(sollwert_[c], s.sollwert);
        sollwert_[c]->setToolTip(q(s.soll_tipp));
        // The set point of a hold step is the one before it: shown as read-only text, not as a field.
        const bool nur_lesen = !s.segment.soll_editierbar;
        if (sollwert_[c]->isReadOnly() != nur_lesen) {
            sollwert_[c]->setReadOnly(nur_lesen);
            sollwert_[c]->setFrame(!nur_lesen);
            sollwert_[c]->setFocusPolicy(nur_lesen ? Qt::NoFocus : Qt::StrongFocus);
            QPalette p = normal;
            if (nur_lesen) p.setColor(QPalette::Base, normal.color(QPalette::Window));
            sollwert_[c]->setPalette(p);
        }
        // Every control is named by what it holds for its step's command and by the step's number.
        const std::uint8_t befehl = prog_.Schritte[static_cast<std::size_t>(s.schritt)].Befehl;
        const int nr = s.schritt + 1;
        name_setzen(sollwert_[c], schrittfeld_name(g_, Schrittfeld::Sollwert, befehl, nr));
        name_setzen(gradient_[c], schrittfeld_name(g_, Schrittfeld::Gradient, befehl, nr));
        name_setzen(maxout_[c], schrittfeld_name(g_, Schrittfeld::MaxOut, befehl, nr));
        name_setzen(zuluft_[c], schrittfeld_name(g_, Schrittfeld::Zuluft, befehl, nr, g_.Spur_Zusatz[n][0].view()));
        name_setzen(analog2_[c], schrittfeld_name(g_, Schrittfeld::Analog, befehl, nr, g_.Spur_Zusatz[n][1].view()));
        name_setzen(combo2_[c], befehl_name(g_, nr));
        // When the core gives no gradient or maximum, the field keeps its previous text.
        if (s.gradient) setze(gradient_[c], *s.gradient);
        if (s.grad_tipp) gradient_[c]->setToolTip(q(*s.grad_tipp));
        if (s.maxout) setze(maxout_[c], *s.maxout);
        if (s.max_tipp) maxout_[c]->setToolTip(q(*s.max_tipp));
        setze(zuluft_[c], s.zuluft);
        setze(analog2_[c], s.analog);
        if (s.segment.soll_einheit) soll_einh_[c]->setText(q(*s.segment.soll_einheit));
        if (s.segment.grad_einheit) grad_einheit_[c]->setText(q(*s.segment.grad_einheit));
        combo2_[c]->setVisible(s.befehl_sichtbar);
        label1_[c]->setVisible(true);
        label3_[c]->setVisible(s.zeit_sichtbar);
        sollwert_[c]->setVisible(s.soll_sichtbar);
        soll_einh_[c]->setVisible(s.soll_sichtbar);
        gradient_[c]->setVisible(s.grad_sichtbar);
        grad_einheit_[c]->setVisible(s.grad_sichtbar);
        maxout_[c]->setVisible(s.max_sichtbar);
        maxtxt_[c]->setVisible(s.max_sichtbar);
        maxeinheit_[c]->setVisible(s.max_sichtbar);
        // An analog row shows only when the step shows analog values, the file has analog inputs
        // and the layout has that row.
        zuluft_[c]->setVisible(s.analog_sichtbar && grenzen_.Analog_Da && layout_.zuluft_zeile);
        analog2_[c]->setVisible(s.analog_sichtbar && grenzen_.Analog_Da && layout_.analog_zeile);
        for (std::size_t o = 0; o < 4; ++o) {
            QPushButton* b = output_[o][c];
            b->setText(q(s.ausgang_text[o]));
            name_setzen(b, ausgang_name(g_, static_cast<int>(o) + 1, g_.Spur_Name[n][o].view(), nr, s.ausgang_text[o]));
            QPalette p = normal;
            if (s.ausgang[o]) p.setColor(QPalette::Button, QColor(0, 255, 0));
            b->setPalette(p);
            b->setVisible(s.ausgaenge_sichtbar && grenzen_.Ausgaenge_Da && layout_.output_zeile[o]);
        }
    }
    // Labels 0 to 8 take the time marks; axis labels 1 to 4 take the scale.
    for (std::size_t k = 0; k <= 8; ++k) label3_[k]->setText(q(anzeige_.zeit_marken[k]));
    for (std::size_t k = 1; k < 5; ++k) label6_[k]->setText(q(anzeige_.achse[k]));
    // The chart is pointed at the current layout and display, then repainted.
    bild_->layout = &layout_;
    bild_->anzeige = &anzeige_;
    bild_->update();
}

void FX_Schritte::anordnen() {
    Schritt_Layout_Lage l;
    // The window's size in twips drives the core layout.
    l.breite = platform::pixel_zu_twips_x(width());
    l.hoehe = platform::pixel_zu_twips_y(height());
    l.ausgaenge_da = grenzen_.Ausgaenge_Da;
    l.analog_da = grenzen_.Analog_Da;
    if (ref_.ofen >= 1 && ref_.ofen <= kOefen) {
        const auto n = static_cast<std::size_t>(ref_.ofen);
        // The tracks are checked only when the file has outputs.
        if (grenzen_.Ausgaenge_Da) Spuren_Pruefen(g_, ref_.ofen);
        l.spur_aktiv = g_.Spur_Aktiv[n];
        if (ref_.ofen >= 1) {
            for (std::size_t t = 0; t < 4; ++t) outtxt_[t]->setText(q(g_.Spur_Name[n][t].view()));
            label3_[9]->setText(q(g_.Spur_Zusatz[n][0].view()));
            label3_[10]->setText(q(g_.Spur_Zusatz[n][1].view()));
        }
    }
    // The previous layout is passed in, so the new one is computed with it.
    layout_ = schritt_layout(l, layout_);
    const Schritt_Layout& s = layout_;
    label7_[0]->setGeometry(px(s.label7_0));
    // The header row has fixed positions; only the furnace caption comes from the layout.
    label7_[1]->setGeometry(px({3100, 60, 1900, 375}));
    text1_->setGeometry(px({5220, 60, 4695, 375}));
    label7_[2]->setGeometry(px({10100, 60, 1500, 375}));
    label7_[3]->setGeometry(px({11700, 60, 1200, 375}));
    hscroll_->setGeometry(px(s.hscroll));
    bild_->setGeometry(px(s.bild));
    for (std::size_t c = 0; c < 8; ++c) {
        label1_[c]->setGeometry(px(s.label1[c]));
        combo2_[c]->setGeometry(px(s.combo2[c]));
        sollwert_[c]->setGeometry(px(s.sollwert[c]));
        gradient_[c]->setGeometry(px(s.gradient[c]));
        maxout_[c]->setGeometry(px(s.maxout[c]));
        maxtxt_[c]->setGeometry(px(s.maxtxt[c]));
        maxeinheit_[c]->setGeometry(px(s.maxeinheit[c]));
        zuluft_[c]->setGeometry(px(s.zuluft[c]));
        analog2_[c]->setGeometry(px(s.analog2[c]));
        // The unit labels stand 45 below the top of their fields.
        Rechteck se = s.soll_einh[c];
        se.top = s.sollwert[c].top + 45;
        soll_einh_[c]->setGeometry(px(se));
        Rechteck ge = s.grad_einheit[c];
        ge.top = s.gradient[c].top + 45;
        grad_einheit_[c]->setGeometry(px(ge));
        for (std::size_t o = 0; o < 4; ++o) output_[o][c]->setGeometry(px(s.output[o][c]));
    }
    for (std::size_t t = 0; t < 4; ++t) {
        outtxt_[t]->setGeometry(px(s.outtxt[t]));
        // An output's row label shows only when the layout has that row.
        outtxt_[t]->setVisible(s.output_zeile[t]);
    }
    for (std::size_t k = 0; k < label3_.size(); ++k) label3_[k]->setGeometry(px(s.label3[k]));
    label3_[9]->setVisible(s.zuluft_zeile);
    label3_[10]->setVisible(s.analog_zeile);
    for (std::size_t k = 0; k < label6_.size(); ++k) label6_[k]->setGeometry(px(s.label6[k]));
}

void FX_Schritte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Whatever child the frame focuses when the window appears, the focus ends in the hidden box.
    bereit_ = false;
    QTimer::singleShot(0, this, [this] {
        // The timer runs after the frame has set its own focus, so parking comes last.
        parken();
        bereit_ = true;
    });
}

void FX_Schritte::parken() {
    // Global data records that the focus rests in the hidden box.
    g_.Fokus_Geparkt = true;
    park_->parken();
}

void FX_Schritte::eingabe_abschliessen() {
    // Nothing is being typed: the focus stays where it is.
    if (aktiv_ == nullptr) return;
    festschreiben(aktiv_);
    parken();
}

void FX_Schritte::grenzen_pruefen() {
    // Without a valid furnace no field limits are applied.
    if (ref_.ofen < 1 || ref_.ofen > kOefen) return;
    feldgrenzen_anwenden(prog_, editor_ofen());
}

void FX_Schritte::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Layout first, then the key fonts fitted to the new button widths, then the columns refilled.
    anordnen();
    tasten_einpassen();
    Schritte_Anzeigen();
}

void FX_Schritte::festschreiben(QLineEdit* f) {
    if (f == nullptr) return;
    const int schritt = aktiv_schritt_;
    // aktiv_ is cleared before formatting, so the Ausgabe_AKT below writes the formatted value
    // into this field as well.
    aktiv_ = nullptr;
    aktiv_schritt_ = -1;
    f->setPalette(palette());
    const std::string text = platform::toCp1252(f->text());
    if (f == text1_) {
        std::string t;
        // Control characters are dropped and trailing blanks cut: "AB" followed by a blank, a tab
        // and a blank becomes "AB".
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 32) t += c;
        const auto letzte = t.find_last_not_of(' ');
        t = letzte == std::string::npos ? std::string() : t.substr(0, letzte + 1);
        text1_->setText(q(t));
        geaendert_ = true;
        Loadtaste();
        return;
    }
    for (std::size_t c = 0; c < 8; ++c) {
        // The step the value was typed for, whatever the columns show by now.
        const int k = schritt >= 0 ? schritt : erster_ + static_cast<int>(c);
        Programm_Schritt& s = prog_.Schritte[static_cast<std::size_t>(k)];
        const Editor_Ofen o = editor_ofen();
        if (f == sollwert_[c]) {
            SollwertFormat(s, k, text, o);
        } else if (f == gradient_[c]) {
            GradientFormat(s, text);
        } else if (f == maxout_[c]) {
            MaxOutFormat(s, text);
        } else if (f == zuluft_[c]) {
            ZuluftFormat(s, text, o);
        } else if (f == analog2_[c]) {
            AnalogFormat(s, text);
        } else {
            // The field is not in this column: try the next one.
            continue;
        }
        geaendert_ = true;
        Loadtaste();
        Ausgabe_AKT();
        return;
    }
}

bool FX_Schritte::eventFilter(QObject* obj, QEvent* e) {
    auto* f = qobject_cast<QLineEdit*>(obj);
    // Only line edits are watched; the hidden box is left alone.
    if (f == nullptr || f == park_) return QWidget::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        if (!bereit_) return QWidget::eventFilter(obj, e);  // the frame's focus while the window appears
        if (f->isReadOnly()) return QWidget::eventFilter(obj, e);
        aktiv_ = f;
        // The name box keeps -1; a step field records the step its column shows at the moment it
        // takes the focus.
        aktiv_schritt_ = -1;
        for (std::size_t c = 0; c < 8; ++c) {
            if (f == sollwert_[c] || f == gradient_[c] || f == maxout_[c] || f == zuluft_[c] || f == analog2_[c])
                aktiv_schritt_ = erster_ + static_cast<int>(c);
        }
        QPalette p = f->palette();
        p.setColor(QPalette::Base, kGelb);
        f->setPalette(p);
    } else if (e->type() == QEvent::FocusOut) {
        // Another window taking the activation is no leaving of the field: it is taken when the focus
        // moves on inside this window.
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        // Only the field being edited is committed, and only when the focus moves on inside this
        // window.
        if (aktiv_ == f && grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) festschreiben(f);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter commits the field and parks the focus; the key is consumed, so the line edit
            // does not see it.
            if (aktiv_ == f) festschreiben(f);
            parken();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

bool FX_Schritte::sichern() {
    grenzen_pruefen();
    // The name is fitted to the reference's name length before saving.
    prog_.Name = name_auf_laenge(platform::toCp1252(text1_->text()), ref_.namenlaenge);
    const Programm_Gesichert r = Programm_Sichern(ref_, prog_, grenzen_.Max_Sollwert, d_.jetzt());
    // A failed save leaves prog_, the date labels and the change flag as they were.
    if (!r.ok) {
        if (d_.dialoge) d_.dialoge->meldung(r.fehler);
        return false;
    }
    // The saved program, with its new date, replaces the one being edited.
    prog_ = r.programm;
    labels_datum(prog_.Datum);
    geaendert_ = false;
    Loadtaste();
    Ausgabe_AKT();
    return true;
}

void FX_Schritte::Taste_Funktion(int index) {
    if (index < 0 || index > 7) return;
    // While a block waits for its transfer no load or save key acts.
    if (index <= 6 && d_.uebertragung_laeuft && d_.uebertragung_laeuft()) return;
    if (aktiv_) festschreiben(aktiv_);
    // Pressing a key moves the focus out of the fields; the value was committed just before.
    leiste_->taste(index)->setFocus();
    // The action follows the key's caption: a key acts only if its caption is the text expected
    // for it.
    const std::string caption = platform::toCp1252(leiste_->taste(index)->text());
    const int f = ofen_index();
    // Sending needs a valid furnace with no request pending, Anforderung below 1.
    const bool frei = f >= 0 && f < kOefen && g_.Anforderung[static_cast<std::size_t>(f)] < 1;
    auto senden = [&](int start, int nr) {
        if (!d_.sender) return;
        grenzen_pruefen();
        // The name is fitted to 30 characters for long names, else 16.
        prog_.Name = name_auf_laenge(platform::toCp1252(text1_->text()), ref_.langname() ? 30 : 16);
        const Transfer_Ergebnis r = d_.sender->senden(prog_, ref_.ofen, start, nr, konfig_);
        prog_ = r.programm;
        Ausgabe_AKT();
    };
    if (index <= 5) {
        // Keys 0 to 5 send into slot index + 1, each only when its caption matches that slot's
        // save text.
        if (caption == speicher_taste(g_, index + 1) && frei) senden(ref_.langname() ? 990 : 300, index + 1);
    } else if (index == 6) {
        // Key 6 either sends, when its caption starts with the send text, or saves to the file,
        // when it carries the save text.
        if (caption.rfind(ui_text(g_, 3), 0) == 0 && !caption.empty() && frei) {
            senden(ref_.langname() ? 90 : 100, 0);
        } else if (caption == ui_text(g_, 64)) {
            sichern();
        }
    } else if (d_.beenden) {
        d_.beenden();
    } else {
        close();
    }
}

void FX_Schritte::closeEvent(QCloseEvent* e) {
    // A value still being typed counts before the question.
    if (aktiv_) festschreiben(aktiv_);
    // Paste mode and an unchanged program close without a question.
    if (geaendert_ && !einfuegen_ && d_.dialoge) {
        const Schliess_Frage q = schliess_frage(g_, ref_.ofen, ref_.nr);
        const Antwort a = d_.dialoge->frage(q.titel, q.zeilen, 3);
        // Abbruch keeps the window; Ja saves and closes, but a failed save keeps it; any other
        // answer closes without saving.
        if (a == Antwort::Abbruch || (a == Antwort::Ja && !sichern())) {
            // A failed save keeps the window and its edits.
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
    // A closed editor takes no copy, paste or key switching, even before it is deleted.
    if (d_.dienste && d_.dienste->programme == this) d_.dienste->programme = nullptr;
}

}  // namespace fx
