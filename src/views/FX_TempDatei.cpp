// The batch file picker on Qt.
#include "views/FX_TempDatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <filesystem>

#include "frame/FX_MDI.h"
#include "base/datum.h"
#include "frame/accessible_names.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/abbruch_taste_qt.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "views/bedien_namen.h"

namespace fx {

namespace {

// Strings from files and from the UI text table are cp1252; this converts them for display.
QString text(std::string_view t) { return platform::fromCp1252(t); }

// An empty path, and any file system error, counts as not a folder; the error_code overload does
// not throw.
bool ist_ordner(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

// This clock is used only when Dienste supplies no jetzt.
DateTime system_jetzt() {
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                    t.time().second()};
}

}  // namespace

FX_TempDatei::FX_TempDatei(Globale_Daten& g, Picker_Zustand& z, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), z_(z), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_TempDatei"));
    if (!d_.jetzt) d_.jetzt = system_jetzt;
    drive1_ = new platform::Auswahl(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    // The typewriter hint falls back to a monospaced font, so the columns of the batch rows stay
    // aligned.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    list1_->setFont(courier);
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setFont(courier);
    text1_->setMaximumHeight(90);
    datum_in_ = new QLineEdit(this);
    datum_in_->setObjectName(QStringLiteral("Datum_IN"));
    label1_ = new QLabel(this);
    label1_->setBuddy(datum_in_);
    label2_ = new QLabel(this);
    sortierung_[0] = new QPushButton(this);
    sortierung_[0]->setObjectName(QStringLiteral("Sortierung_0"));
    sortierung_[1] = new QPushButton(this);
    sortierung_[1]->setObjectName(QStringLiteral("Sortierung_1"));
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    abbruch_ = new QPushButton(this);
    abbruch_->setObjectName(QStringLiteral("AbbruchButton"));
    log_ = new QPushButton(this);
    log_->setObjectName(QStringLiteral("USER_LogButton"));
    // The user folder button stays hidden until LogButton_anpassen_ picks a mode other than 0.
    log_->hide();

    // Two rows of four: eight furnace names of sixteen characters do not fit side by side.
    auto* oefen = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        ofen_check_[i] = new QCheckBox(this);
        ofen_check_[i]->setObjectName(QStringLiteral("OfenCheck_%1").arg(i));
        // Box i goes to row i / 4 and column i % 4, so box 5 sits in row 1, column 1.
        oefen->addWidget(ofen_check_[i], i / 4, i % 4);
        // setChecked in Dateiliste_aufbauen also emits toggled; Ofen_Klicken ignores those signals
        // through im_aufbau_.
        connect(ofen_check_[i], &QCheckBox::toggled, this, [this, i](bool an) { Ofen_Klicken(i, an); });
    }
    texte_setzen();
    auto* links = new QVBoxLayout;
    links->addWidget(drive1_);
    links->addWidget(dir1_, 1);
    links->addWidget(log_);
    auto* steuer = new QGridLayout;
    steuer->addWidget(label1_, 0, 0);
    steuer->addWidget(datum_in_, 0, 1);
    steuer->addWidget(label2_, 0, 2);
    steuer->addWidget(sortierung_[0], 0, 3);
    steuer->addWidget(sortierung_[1], 0, 4);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbruch_);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(oefen);
    rechts->addLayout(steuer);
    rechts->addWidget(list1_, 1);
    rechts->addWidget(text1_);
    rechts->addLayout(knoepfe);
    auto* haupt = new QHBoxLayout(this);
    // The stretch factors 1 and 3 give the volume and folder column a quarter of the width.
    haupt->addLayout(links, 1);
    haupt->addLayout(rechts, 3);

    connect(drive1_, &QComboBox::activated, this,
            [this](int i) { Laufwerk_Waehlen(platform::toCp1252(drive1_->itemText(i))); });
    connect(dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        // Each folder row keeps its full path in UserRole; the visible text is only the name or
        // "..".
        const QString ziel = it->data(Qt::UserRole).toString();
        Ordner_Waehlen(ziel.toStdString());
    });
    // A single click takes the row; a double click takes it and then acts as OK.
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Zeile_Klicken(list1_->row(it)); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        Zeile_Klicken(list1_->row(it));
        OK_Click();
    });
    connect(ok_, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(abbruch_, &QPushButton::clicked, this, [this] {
        if (d_.schliessen) d_.schliessen();
    });
    connect(sortierung_[0], &QPushButton::clicked, this, [this] { Sortierung_Click(0); });
    connect(sortierung_[1], &QPushButton::clicked, this, [this] { Sortierung_Click(1); });
    // Enter moves on to the list; leaving the box takes the date.
    connect(datum_in_, &QLineEdit::returnPressed, list1_, [this] { list1_->setFocus(Qt::OtherFocusReason); });
    // editingFinished fires both on Enter and when the box loses focus, so the date is taken
    // either way.
    connect(datum_in_, &QLineEdit::editingFinished, this,
            [this] { Datum_Eingeben(platform::toCp1252(datum_in_->text())); });
    datum_in_->installEventFilter(this);
    connect(log_, &QPushButton::clicked, this, [this] { User_Log_Click(); });

    // Load: the user folder, then the remembered folder, or the year's folder of the log book.
    z_.user_verzeichnis.clear();
    if (const auto u = Userlog_Lesen(g_.Userlog_Datei)) {
        z_.user_verzeichnis = u->ordner;
        z_.user_laufwerk = u->laufwerk;
    }
    // Lists the root of every mounted volume, and adds the configured data volume if it is not
    // among them.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) drive1_->addItem(v.rootPath());
    if (!g_.Laufwerk.empty() && drive1_->findText(text(g_.Laufwerk)) < 0) drive1_->addItem(text(g_.Laufwerk));
    // An unreachable source folder falls back to the first year folder.
    if (!ist_ordner(g_.Quell_Verzeichnis)) g_.Quell_Verzeichnis = g_.Jahres_Pfad[0];
    if (!g_.Quell_Laufwerk.empty() && !ist_ordner(g_.Quell_Laufwerk)) {
        // The remembered volume is gone: back to the data root and the year's folder.
        if (d_.dialoge) d_.dialoge->meldung("Ordner " + g_.Quell_Laufwerk + " nicht gefunden!");
        auf_vorgabe();
    }
    if (drive1_->findText(text(g_.Quell_Laufwerk)) < 0 && !g_.Quell_Laufwerk.empty()) drive1_->addItem(text(g_.Quell_Laufwerk));
    drive1_->setCurrentText(text(g_.Quell_Laufwerk));
    // Only a reachable folder is listed. Otherwise the list stays empty and OK stays off until the
    // operator picks a folder.
    if (ist_ordner(g_.Quell_Verzeichnis)) {
        ordner_fuellen();
        Dateiliste_aufbauen();
        user_ist_aktuell_ = g_.Quell_Verzeichnis == z_.user_verzeichnis;
        LogButton_anpassen_();
    } else {
        if (d_.dialoge) {
            d_.dialoge->meldung("Ordner " + g_.Quell_Verzeichnis + " nicht gefunden!\r\n\r\nAuswahl des Quellverzeichnisses!");
        }
        ok_->setEnabled(false);
    }
    // Set last: Laufwerk_Waehlen ignores calls before this point, and changeEvent rebuilds the
    // list only after it.
    bereit_ = true;
    resize(1000, 640);
}

// Escape is "Abbruch".
void FX_TempDatei::keyPressEvent(QKeyEvent* e) {
    if (!platform::Escape_Klickt(*e, *abbruch_)) QWidget::keyPressEvent(e);
}

bool FX_TempDatei::eventFilter(QObject* obj, QEvent* e) {
    if (obj == datum_in_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // The box is light yellow while it is being edited.
        QPalette p = datum_in_->palette();
        // Losing focus restores the window's own Base colour.
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0xC0) : palette().color(QPalette::Base));
        datum_in_->setPalette(p);
    }
    // The event is passed on and not consumed, so the line edit still gets its focus events.
    return QWidget::eventFilter(obj, e);
}

QString FX_TempDatei::ui(int nr, const char* vorgabe) const {
    const std::string t = ui_text(g_, nr);
    // An empty table entry falls back to the given default text.
    return text(t.empty() ? std::string(vorgabe) : t);
}

void FX_TempDatei::texte_setzen() {
    const std::size_t sprache = Sprach_Index(g_);
    label1_->setText(ui(79, "Auswahl ab"));
    label2_->setText(ui(78, "Sortierung"));
    sortierung_[0]->setText(ui(15, "Datum"));
    sortierung_[1]->setText(ui(59, "Charge"));
    ok_->setText(ui(16, "OK"));
    abbruch_->setText(ui(62, "Abbruch"));
    drive1_->setAccessibleName(text(bedien_name(Bedien_Name::Laufwerk, sprache)));
    dir1_->setAccessibleName(text(bedien_name(Bedien_Name::Ordner, sprache)));
    list1_->setAccessibleName(text(bedien_name(Bedien_Name::Chargendateien, sprache)));
    // The date box is named after its label.
    datum_in_->setAccessibleName(label1_->text());
    text1_->setAccessibleName(ui(156, "Info Charge"));
    for (int i = 0; i < 2; ++i) {
        // This gives names such as "Sortierung: Datum".
        sortierung_[i]->setAccessibleName(label2_->text() + QStringLiteral(": ") + sortierung_[i]->text());
    }
    ofen_namen_setzen();
}

void FX_TempDatei::ofen_namen_setzen() {
    // "Ofen 2:Vakuumofen": the word for furnace before the caption, so that the boxes read as furnaces also
    // when a display name is blank.
    const std::string ofen = accessible_text(ui_text(g_, 0));
    for (int i = 0; i < 8; ++i) {
        // (i + 1) % 10 numbers the eight boxes 1 to 8, so box 7 reads "Ofen 8:" followed by its
        // name.
        ofen_check_[i]->setAccessibleName(
            text(accessible_text(ofen + " " + std::to_string((i + 1) % 10) + ":" + g_.Ofen_Name2[i].str())));
    }
}

void FX_TempDatei::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    texte_setzen();
    // In batch order every row begins with the language's word for batch: the rows are built again, and
    // the row taken stays taken.
    if (z_.sortier_modus == 1 && bereit_) {
        // The selection is copied before the rebuild. Each new row is then parsed back with
        // Zeile_Nehmen, and the row with the same file is taken again.
        const std::optional<Gewaehlte_Charge> vorher = gewaehlt_;
        Dateiliste_aufbauen();
        if (vorher) {
            for (int i = 0; i < list1_->count(); ++i) {
                const auto c = Zeile_Nehmen(platform::toCp1252(list1_->item(i)->text()), g_.Quell_Verzeichnis, g_.Pfad[3]);
                if (c && c->datei == vorher->datei) {
                    list1_->setCurrentRow(i);
                    setWindowTitle(text(vorher->datei));
                    ok_->setEnabled(true);
                    break;
                }
            }
        }
    }
}

void FX_TempDatei::auf_vorgabe() {
    // The default is the data volume together with the first year folder.
    g_.Quell_Laufwerk = g_.Laufwerk;
    g_.Quell_Verzeichnis = g_.Jahres_Pfad[0];
}

// The from-date is kept as the system's date text, as the start-up writes it.
DateTime FX_TempDatei::auswahl_ab() const {
    // Falls back to the folder's default date when the stored text cannot be read in the regional
    // form.
    if (const auto d = Regionales_Datumsformat(g_.Regional).lesen(g_.Auswahl_ab)) return *d;
    return Auswahl_ab_Vorgabe(g_.Quell_Verzeichnis);
}

void FX_TempDatei::auswahl_ab_setzen(const DateTime& t) { g_.Auswahl_ab = Regional_Datum_Zeit(g_.Regional, t); }

void FX_TempDatei::ordner_fuellen() {
    dir1_->clear();
    const std::filesystem::path p(g_.Quell_Verzeichnis);
    auto eintrag = [&](const QString& anzeige, const std::filesystem::path& ziel) {
        auto* it = new QListWidgetItem(anzeige, dir1_);
        it->setData(Qt::UserRole, QString::fromStdString(ziel.string()));
    };
    // ".." is added only when the path has a parent that differs from itself, so a root shows no
    // "..".
    if (p.has_parent_path() && p.parent_path() != p) eintrag(QStringLiteral(".."), p.parent_path());
    std::error_code ec;
    std::vector<std::filesystem::path> ordner;
    // An error ends the walk without a message, so an unreadable folder lists only "..". The
    // subfolders are then sorted by path.
    for (std::filesystem::directory_iterator it(p, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) ordner.push_back(it->path());
    }
    std::sort(ordner.begin(), ordner.end());
    for (const auto& o : ordner) eintrag(QString::fromStdString(o.filename().string()), o);
}

void FX_TempDatei::Dateiliste_aufbauen() {
    im_aufbau_ = true;
    // An empty from-date is first set to the default for this folder.
    if (g_.Auswahl_ab.empty()) auswahl_ab_setzen(Auswahl_ab_Vorgabe(g_.Quell_Verzeichnis));
    const DateTime ab = auswahl_ab();
    datum_in_->setText(text(Auswahl_ab_Text(ab)));
    // Auswahl_ab_alt holds the last accepted date, which Datum_Eingeben reads back as the previous
    // value.
    g_.Auswahl_ab_alt = g_.Auswahl_ab;
    // The rows are replaced, so a row has to be taken again before OK works.
    ok_->setEnabled(false);
    setWindowTitle(text(g_.Quell_Verzeichnis));
    for (int i = 0; i < 8; ++i) {
        if (g_.Ofen_mit_Programm[i]) {
            std::string name = g_.Ofen_Name2[i].str();
            for (char& c : name) {
                // NUL characters in the name become spaces before the caption is built.
                if (c == '\0') c = ' ';
            }
            ofen_check_[i]->setText(text(std::to_string((i + 1) % 10) + ":" + name));
            ofen_check_[i]->show();
        } else {
            ofen_check_[i]->setText({});
            ofen_check_[i]->hide();
        }
        // Bit i of ofen_auswahl checks box i; for example, mask 5 checks boxes 0 and 2.
        ofen_check_[i]->setChecked(z_.ofen_auswahl & (1u << i));
    }
    ofen_namen_setzen();
    list1_->clear();
    Auswahl_Filter f;
    f.ofen_auswahl = z_.ofen_auswahl;
    f.sortier_modus = z_.sortier_modus;
    f.ab = ab;
    const std::string t59 = ui_text(g_, 59);
    f.charge_text = t59.empty() ? "Charge" : t59;
    // Calls the list builder in the fx namespace rather than this member of the same name.
    const auto zeilen = fx::Dateiliste_aufbauen(g_.Quell_Verzeichnis, g_, f);
    list1_->setUpdatesEnabled(false);
    for (const Auswahl_Zeile& z : zeilen) {
        auto* it = new QListWidgetItem(text(z.text));
        // Each row keeps its size value in UserRole.
        it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(z.kb));
        list1_->addItem(it);
    }
    list1_->setUpdatesEnabled(true);
    LogButton_anpassen_();
    im_aufbau_ = false;
}

void FX_TempDatei::LogButton_anpassen_() {
    // Mode 0 hides the button; User_Log_Click handles modes 1 to 3.
    const Log_Knopf k = LogButton_anpassen(g_.Quell_Verzeichnis, g_.Jahres_Pfad[0], z_.user_verzeichnis, user_ist_aktuell_);
    log_modus_ = k.modus;
    if (k.modus == 0) {
        log_->hide();
    } else {
        log_->setText(text(k.text));
        log_->show();
    }
}

void FX_TempDatei::Laufwerk_Waehlen(const std::string& laufwerk) {
    if (!bereit_) return;
    // A volume that is not ready resets to the default, and the chooser is moved back to match it.
    if (!ist_ordner(laufwerk)) {
        // A volume that is not ready: a message and the default folder.
        if (d_.dialoge) d_.dialoge->meldung("Ordner " + laufwerk + " nicht gefunden!");
        auf_vorgabe();
        drive1_->setCurrentText(text(g_.Quell_Laufwerk));
        Dir1_Change(g_.Quell_Verzeichnis);
        return;
    }
    g_.Quell_Laufwerk = laufwerk;
    // Choosing a volume starts at its root.
    g_.Quell_Verzeichnis = laufwerk;
    if (drive1_->findText(text(laufwerk)) < 0) drive1_->addItem(text(laufwerk));
    drive1_->setCurrentText(text(laufwerk));
    Dir1_Change(laufwerk);
}

void FX_TempDatei::Ordner_Waehlen(const std::string& ordner) {
    if (!ist_ordner(ordner)) {
        if (d_.dialoge) d_.dialoge->meldung("Ordner " + ordner + " nicht gefunden!");
        auf_vorgabe();
        Dir1_Change(g_.Quell_Verzeichnis);
        return;
    }
    Dir1_Change(ordner);
}

// A year folder keeps the from-date the operator chose; any other folder starts at 1 January 2005.
void FX_TempDatei::Dir1_Change(const std::string& ordner) {
    g_.Quell_Verzeichnis = ordner;
    // The folder change decides the new from-date from the folder and the current date, and
    // Auswahl_ab_alt follows it.
    auswahl_ab_setzen(Auswahl_ab_Ordnerwechsel(ordner, auswahl_ab()));
    g_.Auswahl_ab_alt = g_.Auswahl_ab;
    ordner_fuellen();
    Dateiliste_aufbauen();
}

void FX_TempDatei::Zeile_Klicken(int i) {
    // The selection is cleared first, so a click outside the rows, or on a row that does not
    // parse, leaves nothing taken and OK off.
    ok_->setEnabled(false);
    gewaehlt_.reset();
    setWindowTitle(text(g_.Quell_Verzeichnis));
    QListWidgetItem* it = list1_->item(i);
    if (!it) return;
    list1_->setCurrentRow(i);
    // The row text is parsed back into a batch against the current folder and Pfad[3].
    const auto c = Zeile_Nehmen(platform::toCp1252(it->text()), g_.Quell_Verzeichnis, g_.Pfad[3]);
    if (!c) return;
    gewaehlt_ = *c;
    setWindowTitle(text(c->datei));
    INFO_anzeigen();
    ok_->setEnabled(true);
}

void FX_TempDatei::INFO_anzeigen() {
    if (!gewaehlt_) return;
    // The information text is read once per click and kept for OK.
    gewaehlt_info_ = Info_Lesen(gewaehlt_->datei);
    std::string t = Info_Zeilen(gewaehlt_info_);
    std::string ohne_cr;
    // Carriage returns are dropped, so only the line feeds break the lines.
    for (char c : t) {
        if (c != '\r') ohne_cr += c;
    }
    text1_->setPlainText(text(ohne_cr));
}

void FX_TempDatei::OK_Click() {
    // Guards against a double click on a row that did not parse.
    if (!ok_->isEnabled() || !gewaehlt_) return;
    g_.Chargen_Datei = gewaehlt_->datei;
    g_.Charge_Nr_Datei = gewaehlt_->nummer;
    g_.Charge_Serie = gewaehlt_->serie;
    g_.CSV_Datei = gewaehlt_->csv;
    g_.Strom_CSV = gewaehlt_->strom_csv;
    g_.Info_Text = gewaehlt_info_;
    setCursor(Qt::WaitCursor);
    if (d_.kurve) {
        // The curve window is told only when it is open at the moment of OK.
        if (KurvenDienste* k = d_.kurve()) k->Charge_geladen();
    }
    unsetCursor();
    if (d_.schliessen) d_.schliessen();
}

void FX_TempDatei::Datum_Eingeben(const std::string& eingabe) {
    DateTime alt = auswahl_ab();
    // The previous date is the last accepted one when it can be read, otherwise the current
    // from-date.
    if (const auto d = Regionales_Datumsformat(g_.Regional).lesen(g_.Auswahl_ab_alt)) alt = *d;
    auswahl_ab_setzen(Datum_Eingabe(eingabe, d_.jetzt(), alt, g_.Regional));
    g_.Auswahl_ab_alt = g_.Auswahl_ab;
    Dateiliste_aufbauen();
}

void FX_TempDatei::Ofen_Klicken(int, bool) {
    // Ignores the toggles that Dateiliste_aufbauen causes itself.
    if (im_aufbau_) return;
    std::uint16_t maske = 0;
    for (int i = 0; i < 8; ++i) {
        // The mask is built from all eight boxes, not just the one clicked; boxes 1 and 3 checked
        // give 10.
        if (ofen_check_[i]->isChecked()) maske = static_cast<std::uint16_t>(maske | (1u << i));
    }
    z_.ofen_auswahl = maske;
    Dateiliste_aufbauen();
}

void FX_TempDatei::Sortierung_Click(int index) {
    // Index 0 sorts by date and index 1 by batch.
    z_.sortier_modus = static_cast<std::uint8_t>(index);
    Dateiliste_aufbauen();
}

void FX_TempDatei::User_Log_Click() {
    if (log_->isHidden()) return;
    bool ok = true;
    // Mode 1 goes to the user folder, mode 2 back to the default folder, and mode 3 remembers the
    // current folder as the user folder.
    switch (log_modus_) {
        case 1:
            if (const auto u = Userlog_Lesen(g_.Userlog_Datei)) {
                g_.Quell_Laufwerk = u->laufwerk;
                g_.Quell_Verzeichnis = u->ordner;
                user_ist_aktuell_ = true;
            } else {
                ok = false;
            }
            break;
        case 2:
            auf_vorgabe();
            user_ist_aktuell_ = false;
            break;
        case 3:
            if (Userlog_Schreiben(g_.Userlog_Datei, {g_.Quell_Verzeichnis, g_.Quell_Laufwerk})) {
                z_.user_verzeichnis = g_.Quell_Verzeichnis;
                z_.user_laufwerk = g_.Quell_Laufwerk;
                user_ist_aktuell_ = true;
            } else {
                ok = false;
            }
            break;
        default:
            return;
    }
    // Any failure goes to the default folder instead.
    if (!ok || !ist_ordner(g_.Quell_Verzeichnis)) {
        auf_vorgabe();
        user_ist_aktuell_ = false;
    }
    // Whatever the mode did, the volume chooser and the list follow the resulting folder.
    drive1_->setCurrentText(text(g_.Quell_Laufwerk));
    Dir1_Change(g_.Quell_Verzeichnis);
}

void FX_TempDatei_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    // One state is shared by every picker this factory builds, so the furnace choice, the sort
    // order and the user folder carry over from one opening to the next.
    auto zustand = std::make_shared<Picker_Zustand>();
    mdi.fenster_anmelden(Fenster::TempDatei, [zustand](FX_MDI& m) -> QWidget* {
        FX_TempDatei::Dienste d;
        d.dialoge = &m.dialoge();
        Rahmen* r = &m.rahmen();
        // The curve window is looked up when OK runs, not when the picker is built.
        d.kurve = [r] { return r->dienste().kurve; };
        FX_MDI* mp = &m;
        d.schliessen = [mp] { mp->schliessen(Fenster::TempDatei); };
        return new FX_TempDatei(m.daten(), *zustand, std::move(d));
    });
}

}  // namespace fx
