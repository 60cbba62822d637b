// The program selection window on Qt.
#include "programs/FX_ProgWahl.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "frame/FX_MDI.h"
#include "base/ports.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "programs/FX_Schritte.h"
#include "programs/programm_transfer.h"
#include "programs/schritt_namen.h"

namespace fx {

namespace {

// Converts a CP1252 string from the core into a QString; every caption, list row and message shown
// in this window passes through it.
QString text(std::string_view t) { return platform::fromCp1252(t); }

// Default clock for Prog_Wahl when Dienste::jetzt is empty: the local date and time, split into
// year, month, day, hour, minute and second.
DateTime system_jetzt() {
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                    t.time().second()};
}

// Places a widget by a rectangle given in twips, converting left and width along x and top and
// height along y, so every layout number below stays in twips.
void platzieren(QWidget* w, int links, int oben, int breite, int hoehe) {
    using namespace platform;
    w->setGeometry(twips_zu_pixel_x(links), twips_zu_pixel_y(oben), twips_zu_pixel_x(breite),
                   twips_zu_pixel_y(hoehe));
}

}  // namespace

// Members initialise in declaration order (g_, d_, wahl_), so the clock test reads the Dienste
// already moved into d_; an empty jetzt falls back to the system clock.
FX_ProgWahl::FX_ProgWahl(const Globale_Daten& g, Prog_Wahl::Zustand& z, Dienste d, std::uint8_t vorwahl,
                         QWidget* parent)
    : Oberfenster(parent), g_(g), d_(std::move(d)), wahl_(g, z, d_.jetzt ? d_.jetzt : system_jetzt) {
    setObjectName(QStringLiteral("FX_ProgWahl"));
    // A dialog frame with only a title and a close button; CustomizeWindowHint removes the other
    // default decorations.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Programmwahl"));

    QFont beschriftung = font();
    beschriftung.setPointSizeF(12);
    label0_ = new QLabel(this);
    label0_->setObjectName(QStringLiteral("Label1_0"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1_1"));
    for (QLabel* l : {label0_, label1_}) l->setFont(beschriftung);
    combo1_ = new platform::Auswahl(this);
    combo1_->setObjectName(QStringLiteral("Combo1_0"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1_0"));
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setMaxLength(3);
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("ProgList1"));
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed-pitch font, so every character of a list row takes the same width.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    liste_->setFont(courier);
    ok0_ = new QPushButton(this);
    ok0_->setObjectName(QStringLiteral("OKButton_0"));
    ok1_ = new QPushButton(this);
    ok1_->setObjectName(QStringLiteral("OKButton_1"));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    // No default button: Enter in the number box is the box's own, Enter on a button presses that button.
    for (QPushButton* b : {ok0_, ok1_, cancel_}) {
        b->setAutoDefault(false);
        // The filter below turns Enter on a button into a click of that button only.
        b->installEventFilter(this);
    }
    text1_->installEventFilter(this);

    // The top row is rearranged from the original layout: the furnace box takes the room the number box
    // and Loeschen did not need, so that "n:" and a 16-character name fit without being cut.
    platzieren(label0_, 60, 60, 1000, 375);
    platzieren(combo1_, 1080, 60, 3880, 360);
    platzieren(label1_, 5040, 60, 1260, 375);
    platzieren(text1_, 6340, 60, 640, 375);
    platzieren(ok1_, 7040, 60, 1015, 375);
    platzieren(liste_, 60, 480, 8055, 2985);
    platzieren(ok0_, 6000, 3600, 975, 375);
    platzieren(cancel_, 7080, 3600, 975, 375);
    // The window is fixed at 8175 x 4050 twips; the lowest buttons end at 3600 + 375 = 3975 and
    // the list's right edge at 60 + 8055 = 8115.
    setFixedSize(platform::twips_zu_pixel_x(8175), platform::twips_zu_pixel_y(4050));
    // The resulting tab chain is Oeffnen, Cancel, list, furnace box, number box, Loeschen.
    setTabOrder(ok0_, cancel_);
    setTabOrder(cancel_, liste_);
    setTabOrder(liste_, combo1_);
    setTabOrder(combo1_, text1_);
    setTabOrder(text1_, ok1_);

    // Each box is read with the caption beside it.
    label0_->setBuddy(combo1_);
    label1_->setBuddy(text1_);
    texte_setzen();

    // A furnace chosen by the user goes to Prog_Wahl first, is reported to the owner and then
    // rebuilds the list; refills done under im_aufbau_ are ignored.
    connect(combo1_, &QComboBox::activated, this, [this](int i) {
        if (im_aufbau_) return;
        wahl_.ofen_waehlen(i);
        ofen_melden();
        uebernehmen();
    });
    // The number box follows the list's current row however it was chosen: a click, the arrow keys,
    // Home, End or a typed initial.
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (im_aufbau_) return;
        wahl_.liste_klick(zeile);
        uebernehmen();
    });
    // Clicking the row that is already current changes no row, so currentRowChanged does not fire;
    // this handler reports such a click as well.
    connect(liste_, &QListWidget::itemClicked, this, [this] {
        wahl_.liste_klick(liste_->currentRow());
        uebernehmen();
    });
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] {
        // liste_doppelklick decides whether the row can be opened; if it cannot, the window only
        // refreshes.
        if (wahl_.liste_doppelklick(liste_->currentRow())) {
            oeffnen();
        } else {
            uebernehmen();
        }
    });
    // textEdited fires only for typing, not for setText in uebernehmen. The list loses its row
    // under im_aufbau_, so the cleared row is not reported as a list click.
    connect(text1_, &QLineEdit::textEdited, this, [this] {
        wahl_.nummer_geaendert();
        im_aufbau_ = true;
        liste_->setCurrentRow(-1);
        liste_->clearSelection();
        im_aufbau_ = false;
    });
    connect(ok0_, &QPushButton::clicked, this, [this] { OKButton_Click(0); });
    connect(ok1_, &QPushButton::clicked, this, [this] { OKButton_Click(1); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::close);

    // Start order: the state is loaded with the preselected furnace, that furnace is reported, the
    // furnace box is refilled with its index set, and the list is filled last.
    wahl_.laden(vorwahl);
    ofen_melden();
    combo1_->setCurrentIndex(-1);
    liste_fuellen();
    uebernehmen();
    // A file error found while opening is shown once the window stands.
    QTimer::singleShot(0, this, [this] { meldung_zeigen(); });
}

// The texts of the UI text table in the language in force: construction and every language change.
void FX_ProgWahl::texte_setzen() {
    label0_->setText(text(ui_text(g_, 0)));
    label1_->setText(text(ui_text(g_, 51)));
    ok0_->setText(text(ui_text(g_, 60)));
    ok1_->setText(text(ui_text(g_, 61)));
    cancel_->setText(text(ui_text(g_, 62)));
    // The boxes and the list carry the same texts as their captions as accessible names, so a
    // screen reader names them without the label.
    combo1_->setAccessibleName(text(ui_text(g_, 0)));
    text1_->setAccessibleName(text(ui_text(g_, 51)));
    liste_->setAccessibleName(text(namenswort(g_, Namenswort::Liste)));
    setWindowTitle(text(wahl_.titel()));
}

void FX_ProgWahl::changeEvent(QEvent* e) {
    // The base handles the event first; only a language change reloads the texts.
    Oberfenster::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) texte_setzen();
}

void FX_ProgWahl::ofen_melden() {
    // Reported only when a furnace is selected (index -1 means none) and the owner supplied a
    // callback.
    if (wahl_.ofen_index() >= 0 && d_.ofen_gewaehlt) d_.ofen_gewaehlt(wahl_.referenz());
}

void FX_ProgWahl::liste_fuellen() {
    im_aufbau_ = true;
    combo1_->clear();
    // Each entry carries its furnace number as item data; im_aufbau_ keeps the clear and refill
    // from reaching the activated handler.
    for (const auto& [eintrag, nr] : wahl_.ofen_liste()) combo1_->addItem(text(eintrag), nr);
    combo1_->setCurrentIndex(wahl_.ofen_index());
    im_aufbau_ = false;
}

// Copies the state of wahl_ into the controls. The list is rebuilt only when its rows differ from
// wahl_.zeilen(), so a change of selection alone keeps the items and their scroll position.
void FX_ProgWahl::uebernehmen() {
    im_aufbau_ = true;
    const std::vector<std::string> zeilen = wahl_.zeilen();
    bool gleich = liste_->count() == static_cast<int>(zeilen.size());
    for (int i = 0; gleich && i < liste_->count(); ++i) {
        gleich = liste_->item(i)->text() == text(zeilen[static_cast<std::size_t>(i)]);
    }
    if (!gleich) {
        liste_->clear();
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            auto* item = new QListWidgetItem(text(zeilen[i]), liste_);
            // Row i carries the number of program i, so zeilen() and programme() are read index by
            // index in the same order.
            item->setData(Qt::UserRole, wahl_.programme()[i].nummer);
        }
    }
    liste_->setCurrentRow(wahl_.auswahl());
    // A negative choice leaves no row current and nothing highlighted.
    if (wahl_.auswahl() < 0) liste_->clearSelection();
    combo1_->setCurrentIndex(wahl_.ofen_index());
    combo1_->setToolTip(text(wahl_.ofen_tipp()));
    // The number box is written only when its text differs, so the box is left as it is while it
    // already matches.
    if (text1_->text() != text(wahl_.nummer_text())) text1_->setText(text(wahl_.nummer_text()));
    ok0_->setEnabled(wahl_.oeffnen_frei());
    ok1_->setEnabled(wahl_.loeschen_frei());
    setWindowTitle(text(wahl_.titel()));
    im_aufbau_ = false;
    // Any message left by the last step is shown now, unless the window is not yet visible; the
    // constructor's timer covers that case.
    if (isVisible()) meldung_zeigen();
}

void FX_ProgWahl::meldung_zeigen() {
    const std::string m = wahl_.meldung_nehmen();
    if (!m.empty() && d_.dialoge) d_.dialoge->meldung(m);
}

void FX_ProgWahl::oeffnen() {
    // Reference and callback are kept in locals, so nothing of this object is read after close();
    // the editor opens only once this window has closed.
    const Programm_Referenz ref = wahl_.referenz();
    auto oeffnen = d_.oeffnen;
    close();
    if (oeffnen) oeffnen(ref);
}

void FX_ProgWahl::OKButton_Click(int index) {
    // Index 0 is Oeffnen, any other is Loeschen. Both obey the buttons' enabled state, so a call
    // from outside follows the same rules as a click.
    if (index == 0) {
        if (ok0_->isEnabled()) oeffnen();
        return;
    }
    if (!ok1_->isEnabled()) return;
    const auto frage = wahl_.loesch_frage();
    // Without a question or a dialog service nothing is deleted.
    if (!frage || !d_.dialoge) return;
    // Only a Ja answer deletes; the list is then rebuilt from wahl_.
    if (d_.dialoge->frage(frage->titel, frage->zeilen, frage->modus) != Antwort::Ja) return;
    wahl_.loeschen_bestaetigt();
    uebernehmen();
}

bool FX_ProgWahl::eventFilter(QObject* obj, QEvent* e) {
    const bool enter = e->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
    if (obj == text1_) {
        if (enter) {
            // Enter moves the focus on; leaving the box takes the number and puts the focus on Oeffnen.
            cancel_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            // Focus lost to another window or a popup is not a leaving of the box: the number
            // stays as typed.
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
                wahl_.nummer_verlassen(platform::toCp1252(text1_->text()));
                uebernehmen();
                // The move to Oeffnen waits for the current focus change to finish; with ok0_ as
                // context the timer is dropped if the button is gone.
                if (wahl_.fokus_auf_oeffnen()) QTimer::singleShot(0, ok0_, [b = ok0_] { b->setFocus(); });
            }
        }
        // Events of the number box always go on to the QLineEdit itself.
        return false;
    }
    if (enter) {
        // Enter on an enabled button clicks it; on a disabled one, Enter goes on to the base
        // filter.
        if (auto* b = qobject_cast<QPushButton*>(obj); b && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return Oberfenster::eventFilter(obj, e);
}

void FX_Programme_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    SPS_Abbild& bild = *umgebung.bild;
    Prog_Puffer* puffer = umgebung.puffer;
    struct Programm_Arbeit {
        Prog_Wahl::Zustand wahl;
        // The program the selection window chose for the step editor, taken by the editor when it opens.
        std::optional<Programm_Referenz> editor_auftrag;
        std::unique_ptr<Programm_Sender> sender;
    };
    // One shared state for both window factories: each lambda holds a copy of the pointer, so the
    // choice, the editor request and the sender outlive every single window.
    auto arbeit = std::make_shared<Programm_Arbeit>();
    arbeit->sender = std::make_unique<Programm_Sender>(mdi.daten(), bild, mdi.dialoge(), mdi);
    mdi.fenster_anmelden(
        Fenster::ProgWahl,
        [arbeit](FX_MDI& m) -> QWidget* {
            FX_ProgWahl::Dienste d;
            d.dialoge = &m.dialoge();
            FX_MDI* mp = &m;
            d.ofen_gewaehlt = [mp](const Programm_Referenz& ref) {
                Globale_Daten& g = mp->daten();
                g.Prog_Ofen = ref.ofen;
                g.Prog_Namenlaenge = static_cast<std::uint8_t>(ref.namenlaenge);
                g.Langname = ref.langname();
            };
            d.oeffnen = [arbeit, mp](const Programm_Referenz& ref) {
                // An open editor closes first, as any closing of it does (with its question when its
                // program was changed); the chosen program then opens in a new one. Abbruch keeps the
                // open editor, in the mode it has.
                if (!mp->schliessen(Fenster::Schritte)) return;
                Globale_Daten& g = mp->daten();
                g.Prog_Ofen = ref.ofen;
                g.Prog_Namenlaenge = static_cast<std::uint8_t>(ref.namenlaenge);
                g.Langname = ref.langname();
                // Einfuege_Modus 0 makes the editor factory below take editor_auftrag instead of
                // paste mode.
                g.Einfuege_Modus = 0;
                arbeit->editor_auftrag = ref;
                mp->zeigen(Fenster::Schritte);
            };
            return new FX_ProgWahl(m.daten(), arbeit->wahl, std::move(d), m.daten().Prog_Ofen);
        });
    mdi.fenster_anmelden(Fenster::Schritte, [arbeit, &bild, puffer](FX_MDI& m) -> QWidget* {
        Globale_Daten& g = m.daten();
        Programm_Referenz ref;
        // A request from the selection window is taken only outside paste mode; otherwise the
        // editor is built for the furnace in global data.
        if (g.Einfuege_Modus == 0 && arbeit->editor_auftrag) {
            ref = *arbeit->editor_auftrag;
        } else {
            // Paste mode: the furnace the controller program came from; its file only decides the limits.
            ref.ofen = g.Prog_Ofen;
            ref.nr = 1;
            // Name lengths above 16 become 30, all others 16: a stored 20 gives 30, a stored 16
            // gives 16.
            ref.namenlaenge = g.Prog_Namenlaenge > 16 ? 30 : 16;
            // The file is set only when one is found for the furnace; otherwise ref.datei stays
            // default.
            if (const auto w = programmdatei_fuer_ofen(g, g.Prog_Pfad, g.Prog_Ofen); w.datei) ref.datei = *w.datei;
        }
        FX_Schritte::Dienste d;
        d.dialoge = &m.dialoge();
        d.sender = arbeit->sender.get();
        d.bild = &bild;
        Hauptmenue* menue = &m.rahmen().menue();
        FX_MDI* mp = &m;
        // A transfer counts as running while the COUNTER window is open.
        d.uebertragung_laeuft = [menue] { return menue->offen(Fenster::COUNTER); };
        d.beenden = [menue, mp] {
            // The main menu is shown first, and only when its menu entry is enabled; the editor
            // then closes, with its own close question.
            if (menue->enabled(Menue::mnuform1)) mp->zeigen(Fenster::Menue);
            mp->schliessen(Fenster::Schritte);
        };
        d.puffer = puffer;
        d.dienste = &m.rahmen().dienste();
        return new FX_Schritte(g, ref, std::move(d));
    });
}

}  // namespace fx
