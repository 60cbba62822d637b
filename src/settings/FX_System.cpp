/*
 * Builds the system-settings window: two pages in a stacked widget inside a scroll area. The first
 * page picks a source folder and a target volume, takes the card fields and six option boxes into
 * werte_, and writes the card with Karte_Schreiben. The second page loads message texts from
 * MLD_IMPORT.TXT or MLD_XXX.TXT into a list, edits one row at a time in mtxt_, and saves them back
 * into MLD_XXX.TXT. A 500 ms timer probes the target volume and enables the write button or blinks
 * a not-ready notice. The chosen target is written into the configuration when the window is
 * destroyed. The message count flag meld_48 lives in state shared across openings.
 */
#include "settings/FX_System.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/codecs.h"
#include "base/datum.h"
#include "base/ports.h"
#include "base/record_file.h"
#include "base/zahl_text.h"
#include "frame/FX_MDI.h"
#include "frame/konfig.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "settings/datentraeger_qt.h"
#include "settings/karten_vorbereitung.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

QString q(std::string_view t) { return platform::fromCp1252(t); }

// Maximum lengths of the six fields in their order: type, serial number, release text, and the
// three limits.
constexpr int kFeldLaenge[6] = {
    16, 12, 2, static_cast<int>(kGrenzeBreite), static_cast<int>(kGrenzeBreite), static_cast<int>(kGrenzeBreite)};

bool ist_ordner(const std::string& p) {
    std::error_code ec;
    // An empty path is refused before the filesystem is asked. The error-code overload makes a
    // missing or unreadable path give false instead of throwing.
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

// A label for folder and file paths: a line too long for the room the window gives it is shortened in its
// middle ("/home/.../MEM_CARD") rather than cut at the right edge; the whole text is its tooltip and what a
// screen reader reads. Its size hints come from the whole text, so shortening never moves the layout.
class PfadLabel : public QLabel {
public:
    explicit PfadLabel(QWidget* eltern) : QLabel(eltern) {}
    void pfad_setzen(const QString& text) {
        voll_ = text;
        setToolTip(text);
        setAccessibleName(text);
        kuerzen();
        updateGeometry();
    }
    QSize sizeHint() const override {
        int breite = 0;
        // The widest line decides the width, not the whole text with its line breaks.
        for (const QString& z : voll_.split(QLatin1Char('\n')))
            breite = std::max(breite, fontMetrics().horizontalAdvance(z));
        const QMargins m = contentsMargins();
        // The hint is capped at 40 average character widths. For example, at 7 px per character a
        // long path asks for at most 280 px plus margins.
        return {std::min(breite, fontMetrics().averageCharWidth() * 40) + m.left() + m.right(), hoehe()};
    }
    // The label may shrink to 12 characters, and elision shortens the text to fit.
    QSize minimumSizeHint() const override { return {fontMetrics().averageCharWidth() * 12, hoehe()}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        // The shortened text depends on the current width, so it is redone on each resize.
        kuerzen();
    }

private:
    int hoehe() const {
        const QMargins m = contentsMargins();
        // The height counts lines. For example, "a\n\nb" has two breaks, so it takes three line
        // spacings plus the top and bottom margins.
        return static_cast<int>(voll_.count(QLatin1Char('\n')) + 1) * fontMetrics().lineSpacing() + m.top() +
               m.bottom();
    }
    void kuerzen() {
        QStringList zeilen = voll_.split(QLatin1Char('\n'));
        // Each line is elided on its own to the contents width, so a blank line between two paths
        // stays blank.
        for (QString& z : zeilen) z = fontMetrics().elidedText(z, Qt::ElideMiddle, contentsRect().width());
        setText(zeilen.join(QLatin1Char('\n')));
    }
    QString voll_;
};

// The card drive box: a path longer than the box shows its beginning and end with "..." between, never a
// text cut at the right edge; a screen reader reads the box's name and then the whole path.
class LaufwerkBox : public platform::Auswahl {
public:
    explicit LaufwerkBox(QWidget* eltern) : platform::Auswahl(eltern) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        // Only the painted copy of the option is shortened. The item text itself stays whole, and
        // the 4 px leave a small gap before the arrow.
        opt.currentText = fontMetrics().elidedText(opt.currentText, Qt::ElideMiddle, feld.width() - 4);
        p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

FX_System::FX_System(Globale_Daten& g, Karten_Fenster_Zustand& z, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), z_(z), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_System"));
    // The window prepares the controller's own settings, so it carries the controller family's name.
    setWindowTitle(q("Caldorinex Systemeinstellungen"));
    // The pages lie in a scroll area: a frame smaller than the controls need (a small main window) scrolls
    // them rather than cutting them off.
    auto* aussen = new QVBoxLayout(this);
    // No margins, so the scroll area fills the whole window.
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setObjectName(QStringLiteral("Rolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    // Lets the pages grow with a large window and scroll only when the window is smaller than they
    // need.
    rolle->setWidgetResizable(true);
    aussen->addWidget(rolle);
    seiten_ = new QStackedWidget;
    rolle->setWidget(seiten_);

    // ---- page "System" ----
    auto* system = new QWidget(seiten_);
    auto* sl = new QGridLayout(system);

    auto* quelle = new QGroupBox(q("Quellverzeichnis"), system);
    auto* ql = new QVBoxLayout(quelle);
    dir1_quelle_ = new QListWidget(quelle);
    dir1_quelle_->setObjectName(QStringLiteral("Dir1_0"));
    quelle_pfad_ = new PfadLabel(quelle);
    quelle_pfad_->setObjectName(QStringLiteral("Label1_20"));
    ql->addWidget(dir1_quelle_);
    ql->addWidget(quelle_pfad_);

    auto* ziel = new QGroupBox(q("Zielverzeichnis     (CF-CARD / USB)"), system);
    auto* zl = new QVBoxLayout(ziel);
    drive1_ = new LaufwerkBox(ziel);
    // A long mount path neither widens the window nor is cut at the right: the box shortens it in the
    // middle, its list too.
    drive1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    drive1_->setMinimumContentsLength(16);
    drive1_->view()->setTextElideMode(Qt::ElideMiddle);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    dir1_ziel_ = new QListWidget(ziel);
    dir1_ziel_->setObjectName(QStringLiteral("Dir1_1"));
    ziel_pfad_ = new PfadLabel(ziel);
    ziel_pfad_->setObjectName(QStringLiteral("Label1_2"));
    nicht_bereit_ = new QLabel(q("Datentr\xE4ger nicht bereit!"), ziel);
    nicht_bereit_->setObjectName(QStringLiteral("Label1_3"));
    nicht_bereit_->setAutoFillBackground(true);
    nicht_bereit_->setAlignment(Qt::AlignCenter);
    nicht_bereit_->hide();
    zl->addWidget(drive1_);
    zl->addWidget(dir1_ziel_);
    zl->addWidget(ziel_pfad_);
    zl->addWidget(nicht_bereit_);

    auto* daten = new QGroupBox(system);
    auto* fl = new QFormLayout(daten);
    const QRegularExpression erlaubt(QStringLiteral("[0-9A-Za-z -]*"));
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(daten);
        e->setObjectName(QStringLiteral("Text1_%1").arg(i));
        e->setMaxLength(kFeldLaenge[i]);
        // Room for every character the box takes, and one more for the cursor.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(kFeldLaenge[i] + 1, QLatin1Char('0'))) +
                           2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        // The serial number is the controller's identity: only the characters an identity may hold. The
        // type takes any text (it only goes into the card file and the log).
        if (i == 1) e->setValidator(new QRegularExpressionValidator(erlaubt, e));
        // The release text is not typed: Optionen_Uebernehmen writes it from the option boxes.
        if (i == 2) e->setReadOnly(true);
        // The filter tints the field on focus, takes its value on focus out and moves on with
        // Enter.
        e->installEventFilter(this);
        text1_[static_cast<std::size_t>(i)] = e;
        auto* l = new QLabel(q(kKartenFeld[static_cast<std::size_t>(i)]), daten);
        l->setBuddy(e);
        fl->addRow(l, e);
    }
    auto* optionen = new QGroupBox(system);
    auto* ol = new QVBoxLayout(optionen);
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(q(kKartenOption[static_cast<std::size_t>(i)]), optionen);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        // toggled, not clicked: a box ticked by a screen reader's action or by the program changes the
        // word as a click does.
        connect(c, &QCheckBox::toggled, this, [this] { Optionen_Uebernehmen(); });
        check1_[static_cast<std::size_t>(i)] = c;
        ol->addWidget(c);
    }

    auto* knoepfe = new QHBoxLayout;
    // The system page holds buttons 0–2: close, write card, and go to the text page.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(q(kKartenKnopf[static_cast<std::size_t>(i)]), system);
        b->setObjectName(QStringLiteral("OKButton_%1").arg(i));
        ok_[static_cast<std::size_t>(i)] = b;
        knoepfe->addWidget(b);
    }
    sl->addWidget(quelle, 0, 0);
    sl->addWidget(ziel, 0, 1);
    sl->addWidget(daten, 1, 0);
    sl->addWidget(optionen, 1, 1);
    sl->addLayout(knoepfe, 2, 0, 1, 2);
    seiten_->addWidget(system);

    // ---- page "Meldetexte" ----
    auto* texte = new QWidget(seiten_);
    auto* tl = new QGridLayout(texte);
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    liste_ = new QListWidget(texte);
    liste_->setObjectName(QStringLiteral("List_MLDTXT"));
    liste_->setFont(fest);
    auto* edit = new QHBoxLayout;
    m_nr_ = new QLabel(texte);
    m_nr_->setObjectName(QStringLiteral("M_Nr"));
    m_nr_->setFont(fest);
    // Wide enough for a marker like "00:" in the fixed font, plus 4 px.
    m_nr_->setMinimumWidth(QFontMetrics(fest).horizontalAdvance(QStringLiteral("00:")) + 4);
    mtxt_ = new QLineEdit(texte);
    mtxt_->setObjectName(QStringLiteral("MTXT"));
    mtxt_->setFont(fest);
    // The edit box stays hidden and disabled until a row is chosen.
    mtxt_->setEnabled(false);
    mtxt_->hide();
    mtxt_->installEventFilter(this);
    edit->addWidget(m_nr_);
    edit->addWidget(mtxt_, 1);
    label2_ = new PfadLabel(texte);
    label2_->setObjectName(QStringLiteral("Label2"));
    auto* rechts = new QVBoxLayout;
    // The text page holds buttons 3–7: back, save, load import, load MLD_XXX, and the count
    // toggle. Only the toggle's caption depends on meld_48.
    for (int i = 3; i < 8; ++i) {
        auto* b = new QPushButton(i < 7 ? q(kKartenKnopf[static_cast<std::size_t>(i)]) : q(Meldungen_Knopf(z_.meld_48)),
                                  texte);
        b->setObjectName(QStringLiteral("OKButton_%1").arg(i));
        ok_[static_cast<std::size_t>(i)] = b;
        rechts->addWidget(b);
    }
    rechts->addStretch(1);
    tl->addWidget(liste_, 0, 0);
    tl->addLayout(edit, 1, 0);
    tl->addWidget(label2_, 2, 0);
    tl->addLayout(rechts, 0, 1, 3, 1);
    tl->setColumnStretch(0, 1);
    seiten_->addWidget(texte);

    connect(ok_[0], &QPushButton::clicked, this, [this] {
        // Without a close service, the button does nothing.
        if (d_.schliessen) d_.schliessen();
    });
    connect(ok_[1], &QPushButton::clicked, this, [this] { DateiCopy(); });
    connect(ok_[2], &QPushButton::clicked, this, [this] { Seite(1); });
    connect(ok_[3], &QPushButton::clicked, this, [this] { Seite(0); });
    connect(ok_[4], &QPushButton::clicked, this, [this] { MLD_XXX_Sichern(); });
    connect(ok_[5], &QPushButton::clicked, this, [this] { MLD_Import_laden(); });
    connect(ok_[6], &QPushButton::clicked, this, [this] { MLD_XXX_laden(); });
    connect(ok_[7], &QPushButton::clicked, this, [this] { Zahl_Umschalten(); });
    // A row is chosen by a click, by the arrow keys (the list's current row, also when the keyboard enters
    // the list) or by a screen reader's selection: each opens the edit box. A click or Enter also puts the
    // keyboard into it; the arrow keys leave it in the list, so that the operator can move on, and Tab or
    // Enter goes into the box.
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int row) { zeile_gewaehlt(row); });
    connect(liste_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> gewaehlt = liste_->selectedItems();
        // Reacts only to a single selected row; the empty selection left by clear is ignored.
        if (gewaehlt.size() == 1) zeile_gewaehlt(liste_->row(gewaehlt.front()));
    });
    connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Zeile_Bearbeiten(liste_->row(it)); });
    connect(liste_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { Zeile_Bearbeiten(liste_->row(it)); });
    // Source items show the folder name but carry the full path as item data, and that full path
    // is what is chosen.
    const auto quelle_waehlen = [this](QListWidgetItem* it) {
        Quelle_Waehlen(platform::toCp1252(it->data(Qt::UserRole).toString()));
    };
    connect(dir1_quelle_, &QListWidget::itemClicked, this, quelle_waehlen);
    connect(dir1_quelle_, &QListWidget::itemActivated, this, quelle_waehlen);
    connect(drive1_, &QComboBox::activated, this,
            [this](int i) { Laufwerk_Waehlen(platform::toCp1252(drive1_->itemText(i))); });

    // The write button stays off until the timer finds the target ready and Karte_Schreibbar
    // agrees.
    ok_[1]->setEnabled(false);
    // Before any file is loaded, the list shows placeholder rows.
    liste_fuellen(Platzhalter_Zeilen());
    if (d_.datentraeger) {
        for (const std::string& v : d_.datentraeger->volumes()) drive1_->addItem(q(v));
    }
    // May schedule the window's closing if the source folder is missing.
    MLD_Pfade_setzen();

    timer1_ = new QTimer(this);
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer1_->start();
    texte_setzen();
    resize(620, 430);
}

void FX_System::texte_setzen() {
    // The names depend on meld_48 and on the entry being edited, so this is called again whenever
    // either changes.
    const Karten_Namen n = Karten_Zugangsnamen(g_, z_.meld_48, eintrag_nr_);
    dir1_quelle_->setAccessibleName(q(n.quelle));
    drive1_->setAccessibleName(q(n.laufwerk));
    dir1_ziel_->setAccessibleName(q(n.ziel));
    for (std::size_t i = 0; i < text1_.size(); ++i) text1_[i]->setAccessibleName(q(n.feld[i]));
    for (std::size_t i = 0; i < check1_.size(); ++i) check1_[i]->setAccessibleName(q(n.option[i]));
    for (std::size_t i = 0; i < ok_.size(); ++i) ok_[i]->setAccessibleName(q(n.knopf[i]));
    liste_->setAccessibleName(q(n.liste));
    mtxt_->setAccessibleName(q(n.eintrag));
}

void FX_System::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) texte_setzen();
}

FX_System::~FX_System() {
    // A changed card target is kept in the configuration.
    if (!ziel_.empty() && ziel_ != g_.MemCard_Pfad[1]) {
        const std::string alt = g_.MemCard_Pfad[1];
        g_.MemCard_Pfad[1] = ziel_;
        if (d_.konfig_sichern && !d_.konfig_sichern()) {
            g_.MemCard_Pfad[1] = alt;
            melden("Zielverzeichnis " + ziel_ + " nicht gespeichert.");
        }
    }
}

void FX_System::melden(const std::string& text) {
    // Without a dialogue service, messages are dropped.
    if (d_.dialoge) d_.dialoge->meldung(text);
}

std::string FX_System::text_von(const QLineEdit* e) const { return platform::toCp1252(e->text()); }

bool FX_System::probe(const std::string& wurzel, std::string& fehler) {
    // An empty root is refused without asking the service. Without a service the result is false
    // and fehler is left as it was.
    if (wurzel.empty()) {
        fehler = "Disk not found!";
        return false;
    }
    return d_.datentraeger && d_.datentraeger->bereit(wurzel, fehler);
}

void FX_System::MLD_Pfade_setzen() {
    ok_[7]->setText(q(Meldungen_Knopf(z_.meld_48)));
    texte_setzen();
    const fs::path quelle(g_.MemCard_Pfad[0]);
    // For example, the source "/media/K" gives "/media/K/MLD_IMPORT.TXT" and
    // "/media/K/MLD_XXX.TXT". Both names are set before the folder check.
    mld_datei_[0] = (quelle / "MLD_IMPORT.TXT").string();
    mld_datei_[1] = (quelle / "MLD_XXX.TXT").string();
    // The two paths are joined by a blank line, shown as three lines in the label.
    label2_->pfad_setzen(q(mld_datei_[0] + "\n\n" + mld_datei_[1]));
    if (!ist_ordner(g_.MemCard_Pfad[0])) {
        melden("Ordner " + g_.MemCard_Pfad[0] + " nicht gefunden!\r\n\r\nAuswahl des Quellverzeichnisses!");
        // The window cannot go while it is being built: it closes once the event loop runs again.
        QTimer::singleShot(0, this, [this] {
            if (d_.schliessen) d_.schliessen();
        });
        return;
    }
    quelle_pfad_->pfad_setzen(q(g_.MemCard_Pfad[0]));
    quelle_fuellen();
    ziel_ = g_.MemCard_Pfad[1];
    ziel_pfad_->pfad_setzen(q(ziel_));
    if (ziel_.empty()) {
        // With no target configured the drive counts as not ready, and the timer then shows the
        // notice.
        laufwerk_bereit_ = false;
        return;
    }
    // A configured target that is not among the listed volumes is added to the box so it can be
    // shown as current.
    if (drive1_->findText(q(ziel_)) < 0) drive1_->addItem(q(ziel_));
    drive1_->setCurrentText(q(ziel_));
    std::string fehler;
    laufwerk_bereit_ = probe(ziel_, fehler);
    if (laufwerk_bereit_) {
        ziel_ordner_fuellen();
    } else {
        melden(fehler);
    }
}

void FX_System::quelle_fuellen() {
    dir1_quelle_->clear();
    std::error_code ec;
    std::vector<std::string> namen;
    // The non-throwing increment stops the listing at the first error, keeping what was found so
    // far. Symbolic links to folders are left out.
    for (fs::directory_iterator it(g_.MemCard_Pfad[0], ec), ende; !ec && it != ende; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) namen.push_back(it->path().string());
    }
    // Sorted by full path, which within one folder is the order of the names.
    std::sort(namen.begin(), namen.end());
    for (const std::string& n : namen) {
        auto* item = new QListWidgetItem(q(fs::path(n).filename().string()), dir1_quelle_);
        item->setData(Qt::UserRole, q(n));
    }
}

void FX_System::ziel_ordner_fuellen() {
    dir1_ziel_->clear();
    std::error_code ec;
    std::vector<std::string> namen;
    for (fs::directory_iterator it(ziel_, ec), ende; !ec && it != ende; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) namen.push_back(it->path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    for (const std::string& n : namen) dir1_ziel_->addItem(q(n));
    // Selects the first folder when there is any; these folders are shown only.
    if (dir1_ziel_->count() > 0) dir1_ziel_->setCurrentRow(0);
}

void FX_System::Quelle_Waehlen(const std::string& ordner) {
    // Paths that are not folders are ignored. A valid folder reruns the whole path setup.
    if (!ist_ordner(ordner)) return;
    g_.MemCard_Pfad[0] = ordner;
    MLD_Pfade_setzen();
}

void FX_System::Laufwerk_Waehlen(const std::string& wurzel) {
    std::string fehler;
    // A volume that does not answer leaves ziel_ unchanged and only marks the drive not ready.
    if (!probe(wurzel, fehler)) {
        laufwerk_bereit_ = false;
        melden(fehler);
        return;
    }
    // The target is always the root of the chosen volume; a folder picked below it changes nothing.
    ziel_ = wurzel;
    laufwerk_bereit_ = true;
    ziel_pfad_->pfad_setzen(q(ziel_));
    if (drive1_->findText(q(wurzel)) < 0) drive1_->addItem(q(wurzel));
    drive1_->setCurrentText(q(wurzel));
    ziel_ordner_fuellen();
}

void FX_System::Timer1_Timer() {
    std::string fehler;
    // Probed on every tick, so removing or inserting a card is noticed within 500 ms.
    laufwerk_bereit_ = probe(ziel_, fehler);
    if (laufwerk_bereit_) {
        std::error_code ec;
        ok_[6]->setEnabled(fs::exists(mld_datei_[0], ec));
        nicht_bereit_->hide();
        ok_[1]->setEnabled(Karte_Schreibbar(werte_.serie, werte_.freigabe));
        // A list hidden while the drive was not ready, or by DateiCopy, is shown again and
        // refilled with the volume's current folders.
        if (dir1_ziel_->isHidden()) {
            dir1_ziel_->show();
            ziel_ordner_fuellen();
        }
    } else {
        ok_[1]->setEnabled(false);
        dir1_ziel_->hide();
        nicht_bereit_->show();
        // The notice alternates its ground on each tick, giving one colour change every 500 ms.
        blink_ = !blink_;
        QPalette p = nicht_bereit_->palette();
        p.setColor(QPalette::Window, blink_ ? QColor(0xFF, 0xC0, 0xC0) : QColor(Qt::white));
        p.setColor(QPalette::WindowText, Qt::black);
        nicht_bereit_->setPalette(p);
    }
}

void FX_System::Feld_Uebernehmen(int index) {
    QLineEdit* e = text1_.at(static_cast<std::size_t>(index));
    // A limit box shows its value in the width it has, so that leaving it again without typing reads back
    // the same value.
    const auto breite = static_cast<std::size_t>(e->maxLength());
    const std::string t = text_von(e);
    // Each case normalises the typed text, keeps the value in werte_ and writes the normalised
    // form back. The release field falls to default because its text comes from the options.
    switch (index) {
        case 0: {
            const std::string typ = Karten_Typ_Text(t);
            werte_.typ = zahl::fest(typ, 16);
            e->setText(q(typ));
            break;
        }
        case 1: {
            const std::string serie = Karten_Text(t, 12);
            // Kept at a fixed width of 12 characters. A serial number of the wrong format is still
            // kept; the message only warns.
            werte_.serie = zahl::fest(serie, 12);
            e->setText(q(serie));
            if (!Serie_Format_OK(werte_.serie)) melden(std::string(kSerieFormatMeldung));
            break;
        }
        case 3: {
            const Karten_Grenze k = Karten_Grenzwert(t, kMaxTempMin, kMaxTempMax, breite);
            werte_.max_temp = k.wert;
            e->setText(q(k.anzeige));
            break;
        }
        case 4: {
            const Karten_Grenze k = Karten_Grenzwert(t, kTuerMin, kTuerMax, breite);
            werte_.tuer = k.wert;
            e->setText(q(k.anzeige));
            break;
        }
        case 5: {
            const Karten_Grenze k = Karten_Grenzwert(t, kSteigungMin, kSteigungMax, breite);
            werte_.steigung = k.wert;
            e->setText(q(k.anzeige));
            break;
        }
        default:
            break;
    }
}

void FX_System::boxen_setzen(std::uint16_t wort) {
    const Options_Boxen b = Options_Boxen_aus(wort);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Blocks toggled, so setting the boxes from the word does not re-enter
        // Optionen_Uebernehmen.
        const QSignalBlocker sperre(check1_[i]);
        check1_[i]->setChecked(b[i]);
    }
}

void FX_System::Option_Klicken(int index, bool an) {
    // A changed box rebuilds the word through its toggled signal; a click that leaves the box as it was
    // rebuilds it here, as a click always does.
    check1_.at(static_cast<std::size_t>(index))->setChecked(an);
    Optionen_Uebernehmen();
}

void FX_System::Optionen_Uebernehmen() {
    Options_Boxen b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = check1_[i]->isChecked();
    // Boxes to word, word to release text, then the boxes back from the word. Any combination the
    // word cannot express is shown as the word has it.
    const std::uint16_t wort = Optionswort(b);
    werte_.freigabe = Freigabe_Text(wort);
    text1_[2]->setText(q(werte_.freigabe));
    boxen_setzen(wort);
}

void FX_System::DateiCopy() {
    // Disables the button and hides the target folders during the write. The next timer tick with
    // a ready drive shows and refills them.
    ok_[1]->setEnabled(false);
    dir1_ziel_->hide();
    // Without a clock service, the date and time come from a default DateTime.
    const DateTime jetzt = d_.jetzt ? d_.jetzt() : DateTime{};
    const Karten_Ergebnis e = Karte_Schreiben(ziel_, g_.MemCard_Pfad[0], werte_, Datum_Zeit_Text(jetzt),
                                              jetzt.jahr, static_cast<unsigned>(jetzt.monat));
    // Each result status gives exactly one message.
    switch (e.status) {
        case Karten_Status::Geschrieben:
            melden("Daten \xFC" "bertragen:\r\n" + e.detail);
            break;
        case Karten_Status::Prog_txt_fehlt:
            melden(e.detail + " nicht gefunden!\r\n\r\nNichts geschrieben.");
            break;
        case Karten_Status::Abgelehnt:
            melden(e.detail + " ist keine gew\xF6hnliche Datei oder kein Ordner der Karte.\r\n\r\nNichts geschrieben.");
            break;
        case Karten_Status::Schreibfehler:
            melden("Schreibfehler auf der Karte:\r\n" + e.detail);
            break;
        case Karten_Status::Protokollfehler:
            melden("Karte geschrieben, Protokoll nicht:\r\n" + e.detail);
            break;
    }
}

void FX_System::Seite(int nr) {
    seiten_->setCurrentIndex(nr);
    // The button that switched the page is gone with its page: the keyboard goes on to the page now shown.
    if (nr == 1) {
        liste_->setFocus();
    } else {
        ok_[2]->setFocus();
    }
}

// ---- message texts ----

std::vector<Meldetext_Zeile> FX_System::zeilen() const {
    std::vector<Meldetext_Zeile> z;
    for (int i = 0; i < liste_->count(); ++i) {
        const QListWidgetItem* it = liste_->item(i);
        const std::string t = platform::toCp1252(it->text());
        // Each row's text after its first three characters, with the entry number taken from the
        // item data. For example, a row "abcdef" gives "def"; a row of three characters or fewer
        // gives an empty text.
        z.push_back({it->data(Qt::UserRole).toInt(), t.size() > 3 ? t.substr(3) : std::string()});
    }
    return z;
}

void FX_System::liste_fuellen(const std::vector<Meldetext_Zeile>& zeilen) {
    if (eintrag_nr_ > 0) mtxt_verlassen();  // the row being edited is gone
    liste_->clear();
    for (const Meldetext_Zeile& z : zeilen) {
        auto* it = new QListWidgetItem(q(Zeilen_Text(z)), liste_);
        it->setData(Qt::UserRole, z.eintrag);
    }
}

void FX_System::MLD_Import_laden() {
    std::error_code ec;
    std::string inhalt;
    // A missing file and an unreadable file give the same message.
    if (!fs::is_regular_file(mld_datei_[0], ec) || !read_whole_file(mld_datei_[0], inhalt)) {
        melden("Quellfile:   " + mld_datei_[0] + " nicht gefunden!\r\n\r\n>>> Bitte anlegen!");
        return;
    }
    // The rows are parsed for the current message count, meld_zahl().
    liste_fuellen(MLD_Import_Zeilen(inhalt, meld_zahl()));
}

void FX_System::MLD_XXX_laden() {
    std::error_code ec;
    std::string inhalt;
    if (!fs::is_regular_file(mld_datei_[1], ec) || !read_whole_file(mld_datei_[1], inhalt)) {
        melden("Quellfile:   " + mld_datei_[1] + " nicht gefunden!\r\n\r\n>>> Bitte anlegen!");
        return;
    }
    liste_fuellen(MLD_XXX_Zeilen(inhalt, meld_zahl()));
}

void FX_System::MLD_XXX_Sichern() {
    std::string alt;
    std::error_code ec;
    // An existing file is read first so MLD_XXX_Neu can build on it; if it cannot be read, nothing
    // is overwritten. A missing file starts from an empty text.
    if (fs::exists(mld_datei_[1], ec) && !read_whole_file(mld_datei_[1], alt)) {
        melden(mld_datei_[1] + ": nicht lesbar, nichts gespeichert.");
        return;
    }
    std::string fehler;
    // Written atomically, so a failed save leaves the old file in place.
    if (!save_atomically(mld_datei_[1], MLD_XXX_Neu(alt, zeilen(), meld_zahl()), &fehler)) {
        melden(mld_datei_[1] + ": " + fehler);
    }
}

void FX_System::Zahl_Umschalten() {
    // The flag sits in the shared state and so lasts across openings. The list already shown is
    // not reloaded.
    z_.meld_48 = !z_.meld_48;
    ok_[7]->setText(q(Meldungen_Knopf(z_.meld_48)));
    texte_setzen();
}

void FX_System::zeile_gewaehlt(int row) {
    // The row already in the box (a click's own selection) keeps its edit.
    if (row < 0 || (row == eintrag_zeile_ && eintrag_nr_ > 0)) return;
    Zeile_Bearbeiten(row, false);
}

void FX_System::Zeile_Bearbeiten(int row, bool fokus) {
    QListWidgetItem* it = liste_->item(row);
    if (!it) return;
    // The row and number are set before setCurrentRow. The currentRowChanged it fires then reaches
    // zeile_gewaehlt, which sees the same row already being edited and returns.
    eintrag_zeile_ = row;
    eintrag_nr_ = it->data(Qt::UserRole).toInt();
    if (liste_->currentRow() != row) liste_->setCurrentRow(row);
    eintrag_laenge_ = Eintrag_Breite(eintrag_nr_);
    const std::string t = platform::toCp1252(it->text());
    // The box takes no more than the entry's width.
    mtxt_->setMaxLength(eintrag_laenge_);
    m_nr_->setText(q(Eintrag_Marke(eintrag_nr_)));
    mtxt_->setText(q(Text_Bereinigt(t.size() > 3 ? t.substr(3) : std::string())));
    mtxt_->setEnabled(true);
    mtxt_->show();
    texte_setzen();
    if (fokus) mtxt_->setFocus();
}

void FX_System::Zeile_Eingabe_Uebernehmen() {
    QListWidgetItem* it = liste_->item(eintrag_zeile_);
    if (it && eintrag_nr_ > 0) {
        // The typed text is fitted to the entry's width with zahl::links before it replaces the
        // row.
        const std::string text = zahl::links(text_von(mtxt_), static_cast<std::size_t>(eintrag_laenge_));
        it->setText(q(Zeilen_Text({eintrag_nr_, text})));
    }
    // Focus goes to the list before the box is hidden, so hiding the focused box does not send the
    // keyboard elsewhere.
    liste_->setFocus();
    mtxt_verlassen();
}

void FX_System::mtxt_verlassen() {
    mtxt_->clear();
    mtxt_->setEnabled(false);
    mtxt_->hide();
    m_nr_->clear();
    // An eintrag_nr_ of 0 and a row of -1 mean that no row is being edited.
    eintrag_nr_ = 0;
    eintrag_zeile_ = -1;
    texte_setzen();
}

bool FX_System::eventFilter(QObject* obj, QEvent* e) {
    if (obj == mtxt_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Enter is consumed, so it does not reach the box or the window.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                Zeile_Eingabe_Uebernehmen();
                return true;
            }
            if (k == Qt::Key_Escape) {
                // Back to the list; leaving the box discards the edit.
                liste_->setFocus();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && mtxt_->isVisible()) {
            // Leaving the box other than with Enter discards the edit.
            QTimer::singleShot(0, this, [this] {
                if (!mtxt_->hasFocus()) mtxt_verlassen();
            });
        }
        return QWidget::eventFilter(obj, e);
    }
    for (int i = 0; i < 6; ++i) {
        QLineEdit* f = text1_[static_cast<std::size_t>(i)];
        if (obj != f) continue;
        if (e->type() == QEvent::FocusIn) {
            QPalette p = f->palette();
            p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
            f->setPalette(p);
        } else if (e->type() == QEvent::FocusOut) {
            // The default palette restores the normal ground, and then the value is taken.
            f->setPalette(QPalette());
            Feld_Uebernehmen(i);
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Moves to the next field, wrapping from 5 to 0. The focus out of this field takes
                // its value.
                text1_[static_cast<std::size_t>((i + 1) % 6)]->setFocus();
                return true;
            }
        }
        // Each object matches at most one field, so the search stops at the first match.
        break;
    }
    return QWidget::eventFilter(obj, e);
}

void FX_System_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    std::shared_ptr<Datentraeger> datentraeger = umgebung.datentraeger;
    // Without a volume service from the environment, a DatentraegerQt is made once and shared by
    // every opening.
    if (!datentraeger) datentraeger = std::make_shared<DatentraegerQt>();
    auto zustand = std::make_shared<Karten_Fenster_Zustand>();
    mdi.fenster_anmelden(Fenster::System, [zustand, datentraeger](FX_MDI& m) -> QWidget* {
        FX_System::Dienste d;
        d.dialoge = &m.dialoge();
        d.datentraeger = datentraeger.get();
        FX_MDI* mp = &m;
        // Closing goes through the event loop, so the window never deletes itself inside its own handler.
        d.schliessen = [mp] { QTimer::singleShot(0, mp, [mp] { mp->schliessen(Fenster::System); }); };
        Globale_Daten* g = &m.daten();
        // Saves the configuration from the global data. The destructor uses its result to undo a
        // target that could not be stored.
        d.konfig_sichern = [g] { return Konfig_Sichern(*g); };
        // Reads the local clock on each call.
        d.jetzt = [] {
            const QDateTime t = QDateTime::currentDateTime();
            return DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                            t.time().second()};
        };
        return new FX_System(m.daten(), *zustand, std::move(d));
    });
}

}  // namespace fx
