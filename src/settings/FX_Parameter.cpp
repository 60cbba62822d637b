/*
 * Shows the parameter window: a tab strip with a system tab followed by one tab per furnace, above
 * a stack of three pages (furnace, system, controller information) and three buttons. Edits go
 * into the working copy k_, loaded once in the constructor; the first button hands it to
 * OK_Uebernehmen, and the second only restores the language saved in it. Wert_akt picks the page
 * from system_seite_ and info_modus_ and fills it from presenter functions that return plain value
 * structs. Leaving an entry field runs, through the event filter, a *_Verlassen function that
 * stores the entry and returns the text to show. A 500 ms timer keeps the import and USB buttons
 * and, in info mode, the information page current.
 */
#include "settings/FX_Parameter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/farbkontrast.h"
#include "base/zahl_text.h"
#include "frame/FX_MDI.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/abbruch_taste_qt.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "platform/fokus_park_qt.h"
#include "platform/twips.h"
#include "settings/laufwerke_qt.h"
#include "settings/zugangs_namen.h"

namespace fx {

namespace {

// Widget texts and the model's strings convert through CP-1252 in both directions.
QString text(const std::string& t) { return platform::fromCp1252(t); }
std::string cp(const QString& t) { return platform::toCp1252(t); }

// The colour word holds red in bits 0..7, green in 8..15 and blue in 16..23; for example
// 0x00C08040 gives red 0x40, green 0x80, blue 0xC0.
QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

const QString kGelb = QStringLiteral("background-color: #ffffc0;");  // an entry field with the focus
const QString kGruen = QStringLiteral("background-color: #00ff00;");  // the chosen language
const QString kImport = QStringLiteral("background-color: #00c000;");  // an import runs

// Simple pictures of the six language flags.
QPixmap flagge(int sprache, QSize groesse) {
    // Language indices 0..4 have their own drawing; 5 and every other value take the default
    // branch.
    QPixmap bild(groesse);
    bild.fill(Qt::white);
    QPainter p(&bild);
    const int w = groesse.width(), h = groesse.height();
    // Horizontal bands of equal share. Each band runs from h*i/n to h*(i+1)/n, so rounding leaves
    // no gap: h = 20, n = 3 gives rows 0, 6, 13, 20, that is heights 6, 7 and 7.
    auto quer = [&](std::initializer_list<QColor> farben) {
        int i = 0;
        const int n = static_cast<int>(farben.size());
        for (const QColor& c : farben) {
            p.fillRect(0, h * i / n, w, h * (i + 1) / n - h * i / n, c);
            ++i;
        }
    };
    // Vertical bands, always in thirds of the width, whatever the number of colours passed.
    auto hoch = [&](std::initializer_list<QColor> farben) {
        int i = 0;
        for (const QColor& c : farben) {
            p.fillRect(w * i / 3, 0, w * (i + 1) / 3 - w * i / 3, h, c);
            ++i;
        }
    };
    switch (sprache) {
        case 0:
            quer({Qt::black, QColor(0xDD, 0, 0), QColor(0xFF, 0xCE, 0)});
            break;
        // The wide white diagonals are drawn first and the narrow coloured ones over them; the
        // upright and crossing bars go last so they cover both.
        case 1: {
            p.fillRect(bild.rect(), QColor(0x01, 0x21, 0x69));
            p.setPen(QPen(Qt::white, h / 5.0));
            p.drawLine(0, 0, w, h);
            p.drawLine(0, h, w, 0);
            p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), h / 12.0));
            p.drawLine(0, 0, w, h);
            p.drawLine(0, h, w, 0);
            p.fillRect(w * 2 / 5, 0, w / 5, h, Qt::white);
            p.fillRect(0, h * 2 / 6, w, h * 2 / 6, Qt::white);
            p.fillRect(w * 9 / 20, 0, w / 10, h, QColor(0xC8, 0x10, 0x2E));
            p.fillRect(0, h * 5 / 12, w, h / 6, QColor(0xC8, 0x10, 0x2E));
            break;
        }
        case 2:
            hoch({QColor(0, 0x55, 0xA4), Qt::white, QColor(0xEF, 0x41, 0x35)});
            break;
        case 3:
            p.fillRect(bild.rect(), QColor(0xAA, 0x15, 0x1B));
            p.fillRect(0, h / 4, w, h / 2, QColor(0xF1, 0xBF, 0));
            break;
        case 4:
            hoch({QColor(0, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37)});
            break;
        default:
            quer({QColor(0xAE, 0x1C, 0x28), Qt::white, QColor(0x21, 0x46, 0x8B)});
            break;
    }
    // The grey outline ends at w - 1 and h - 1 so that its right and bottom edges stay inside the
    // pixmap.
    p.setPen(Qt::gray);
    p.drawRect(0, 0, w - 1, h - 1);
    return bild;
}

// A clickable colour box. It reacts to clicks only through FX_Parameter::eventFilter, so every
// caller installs the window as its event filter.
QLabel* farbfeld(QWidget* eltern, int breite) {
    auto* l = new QLabel(eltern);
    l->setFixedSize(breite, 18);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Only the Window role changes; the auto-filled background set in farbfeld is what makes the
// colour visible.
void hintergrund(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, c);
    l->setPalette(pal);
}

}  // namespace

FX_Parameter::FX_Parameter(Globale_Daten& g, Dienste d, QWidget* parent) : QWidget(parent), g_(g), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_Parameter"));
    // Closing destroys the window, so the destructor resets Param_Seite whichever way it is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setExpanding(false);
    // Nine captions of up to 18 characters share one row: the tab strip uses a slightly smaller font.
    QFont tabschrift = tabs_->font();
    tabschrift.setPointSizeF(tabschrift.pointSizeF() * 0.9);
    tabs_->setFont(tabschrift);
    stapel_ = new QStackedWidget(this);
    // The pages have to exist before anything below touches text2_, text1_, combo1_ or the colour
    // boxes. Wert_akt selects them by their frame, not by their position in the stack.
    stapel_->addWidget(ofen_seite_bauen());
    stapel_->addWidget(system_seite_bauen());
    stapel_->addWidget(info_seite_bauen());

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    // Button 0 takes over the working copy and closes, button 1 restores the saved language and
    // closes, button 2 opens the information page.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setMinimumWidth(100);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        knoepfe->addWidget(b);
        command1_[static_cast<std::size_t>(i)] = b;
    }
    // Parking the focus here makes the field being edited get its FocusOut and store its entry.
    // Text typed into the park field goes to g_.Fokus_Text.
    fokus_park_ = new platform::FokusPark(this);
    fokus_park_->set_eingabe([this](const QString& eingabe) {
        g_.Fokus_Text = cp(eingabe);
        if (d_.fokus_eingabe) d_.fokus_eingabe();
    });

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(6, 6, 6, 6);
    haupt->addWidget(tabs_);
    haupt->addWidget(stapel_, 1);
    haupt->addLayout(knoepfe);

    // Loading: captions, the working copies and the program-file list; the window opens on the system page.
    command1_[2]->setText(QStringLiteral("PLC-Info"));
    // Every click handler on the pages writes into k_, so it must be loaded before the first
    // Wert_akt.
    k_ = Kopie_Laden(g_);
    for (std::size_t k = 0; k < kFarben; ++k) hintergrund(farb_topf_[k], farbe(g_.Farbtabelle[k]));
    // Tab 0 gets its caption from texte_setzen; tabs 1..kOefen are the furnaces, matching the tab
    // index that TabStrip1_Click stores in param_ofen_.
    tabs_->addTab(QString());
    for (int f = 0; f < kOefen; ++f) {
        std::string name(g_.Ofen_Name[static_cast<std::size_t>(f)].view());
        // Control characters become blanks and trailing blanks are dropped: furnace index 2 named
        // "Ofen A" followed by two zero bytes gets the caption "3:Ofen A".
        for (char& c : name) {
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        }
        while (!name.empty() && name.back() == ' ') name.pop_back();
        tabs_->addTab(text(std::to_string(f + 1) + ":" + name));
    }
    texte_setzen();
    for (int i = 0; i < kPfade; ++i) text2_[static_cast<std::size_t>(i)]->setText(text(g_.Pfad[static_cast<std::size_t>(i)]));
    // The window opens on the system page with Param_Seite 0, the same value the destructor leaves
    // behind.
    g_.Param_Seite = 0;
    system_seite_ = true;
    info_modus_ = false;
    programme_ = Programmliste(g_);
    // Each entry carries its program number as item data. The activated handler stores that
    // number, not the row, in k_.P_Typnummer.
    for (const Programm_Eintrag& e : programme_) combo1_->addItem(text(e.text), e.nummer);
    // A click on the tab in front (to leave the information pages) changes no index, so it is taken here;
    // every other change of tab, by mouse or key, arrives as currentChanged.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int i) {
        // Only a click on the tab already current is handled here; a click on another tab arrives
        // through currentChanged, so it is not handled twice.
        if (i >= 0 && i == tabs_->currentIndex()) TabStrip1_Click(i);
    });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) TabStrip1_Click(i);
    });

    // The timer is created last. changeEvent tests it to know that every widget exists.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, &FX_Parameter::Timer1_Timer);
    timer1_->start();

    // Wide enough for all nine tab captions where the main window allows it; beyond that the tab bar
    // scrolls.
    const int breite = std::clamp(tabs_->sizeHint().width() + 12, platform::twips_zu_pixel_x(11700), 1000);
    resize(breite, platform::twips_zu_pixel_y(8700));
    // Fills the system page chosen above and sets the USB button before the window is first shown.
    Wert_akt();
    USB_ACT();
}

FX_Parameter::~FX_Parameter() {
    // Whatever closes the window, polling of every furnace goes on.
    g_.Param_Seite = 0;
}

QLineEdit* FX_Parameter::fokus_park() const { return fokus_park_; }

// Sets every language-dependent frame text: title, button captions, tab 0, the language buttons
// (texts 71 onward) and the accessible names of the fields.
void FX_Parameter::texte_setzen() {
    auto name = [](QWidget* w, const std::string& t) { w->setAccessibleName(text(t)); };
    setWindowTitle(text(ui_text(g_, 30)));
    command1_[0]->setText(text(ui_text(g_, 16)));
    command1_[1]->setText(text(ui_text(g_, 62)));
    tabs_->setTabText(0, text(ui_text(g_, 70)));
    for (int i = 0; i < kSprachen; ++i) command2_[static_cast<std::size_t>(i)]->setText(text(ui_text(g_, 71 + i)));
    for (int i = 0; i < 5; ++i) name(text2_[static_cast<std::size_t>(i)], Ordnerfeld_Name(g_, i));
    for (int i = 0; i < 3; ++i) name(text2_[static_cast<std::size_t>(5 + i)], Druckfeld_Name(g_, i));
    const auto ofen = Ofenfeld_Namen(g_);
    for (std::size_t i = 0; i < ofen.size(); ++i) name(text1_[i], ofen[i]);
    name(combo1_, Programmliste_Name(g_));
    for (int k = 0; k < kFarben; ++k) name(farb_topf_[static_cast<std::size_t>(k)], Topf_Name(g_, k));
    for (int i = 0; i < 3; ++i) name(mtxt_button_[static_cast<std::size_t>(i)], Info_Knopf_Name(g_, i));
}

void FX_Parameter::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A language change (this window's language keys among others) shows every text in the new language
    // at once: the frame's own texts here, the page in front by filling it again.
    if (e->type() != QEvent::LanguageChange || !timer1_) return;
    // timer1_ is set only at the end of the constructor, so a language change that arrives while
    // widgets are still missing does nothing.
    texte_setzen();
    Wert_akt();
    // The information page is not refilled by Wert_akt, so it is rebuilt here when it is in front.
    if (info_modus_) PLC_Info_Seite();
}

QWidget* FX_Parameter::system_seite_bauen() {
    auto* rahmen = new QGroupBox(this);
    rahmen->setObjectName(QStringLiteral("Frame1_1"));
    frame1_[1] = rahmen;
    auto* aussen = new QVBoxLayout(rahmen);

    auto* kopf = new QHBoxLayout;
    sprache_titel_ = new QLabel(rahmen);
    sprache_name_ = new QLabel(rahmen);
    sprache_name_->setObjectName(QStringLiteral("Label2_1"));
    QFont fett = sprache_name_->font();
    fett.setBold(true);
    sprache_name_->setFont(fett);
    kopf->addWidget(sprache_titel_);
    kopf->addWidget(sprache_name_);
    kopf->addStretch(1);
    aussen->addLayout(kopf);

    sprachzeile_ = new QWidget(rahmen);
    sprachzeile_->setObjectName(QStringLiteral("Sprachen"));
    // The six language buttons and their flags sit in a plain widget without a layout;
    // sprachen_anordnen places them whenever the window is resized.
    for (int i = 0; i < kSprachen; ++i) {
        auto* b = new QPushButton(sprachzeile_);
        b->setObjectName(QStringLiteral("Command2_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        command2_[static_cast<std::size_t>(i)] = b;
        auto* f = new QLabel(sprachzeile_);
        f->setObjectName(QStringLiteral("imgFlag_%1").arg(i));
        f->setScaledContents(true);
        flagge_[static_cast<std::size_t>(i)] = f;
    }
    sprachzeile_->setMinimumHeight(90);
    aussen->addWidget(sprachzeile_);

    auto* gitter = new QGridLayout;
    static const char* kOrdner[] = {"SYS-Files", "LOG-Files", "USB-Files", "CSV-Files"};
    // Fields 0..3 are the four folders, 4 the backup path and 5..7 the printer values; the event
    // filter sees their focus changes and Enter keys. Folder 0 is only shown, never edited.
    for (int i = 0; i < 8; ++i) {
        auto* t = new QLineEdit(rahmen);
        t->setObjectName(QStringLiteral("Text2_%1").arg(i));
        t->installEventFilter(this);
        text2_[static_cast<std::size_t>(i)] = t;
    }
    text2_[0]->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        gitter->addWidget(new QLabel(QString::fromLatin1(kOrdner[i]), rahmen), i, 0);
        gitter->addWidget(text2_[static_cast<std::size_t>(i)], i, 1, 1, 3);
    }
    check4_[0] = new QCheckBox(QStringLiteral("Backup / Pfad:"), rahmen);
    check4_[1] = new QCheckBox(QStringLiteral("Show PID-Output"), rahmen);
    for (int i = 0; i < 2; ++i) {
        check4_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Check4_%1").arg(i));
        // Check box 0 sets the backup flag and check box 1 the PID flag in the working copy.
        // Refilling the page then shows the value the page now holds.
        connect(check4_[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i](bool an) {
            (i == 0 ? k_.P_Backup : k_.P_PID) = an;
            Wert_akt();
        });
    }
    gitter->addWidget(check4_[0], 4, 0);
    gitter->addWidget(text2_[4], 4, 1, 1, 3);
    gitter->addWidget(check4_[1], 5, 0, 1, 2);
    gitter->setColumnStretch(1, 1);
    aussen->addLayout(gitter);

    auto* unten = new QHBoxLayout;
    auto* drucker = new QGroupBox(QStringLiteral("Printer"), rahmen);
    drucker->setObjectName(QStringLiteral("Frame2_0"));
    auto* dg = new QGridLayout(drucker);
    static const char* kDruck[] = {"Zoom", "Line Errorlist", "Line Loglist"};
    for (int i = 0; i < 3; ++i) {
        dg->addWidget(new QLabel(QString::fromLatin1(kDruck[i]), drucker), i, 0);
        QLineEdit* t = text2_[static_cast<std::size_t>(5 + i)];
        // Fields 5..7 move into the printer box; they were created with the outer frame as their
        // parent.
        t->setParent(drucker);
        t->setMaxLength(40);
        t->setFixedWidth(70);
        dg->addWidget(t, i, 1);
    }
    unten->addWidget(drucker);
    unten->addStretch(1);
    usb_ = new QPushButton(QStringLiteral("USB_Import"), rahmen);
    usb_->setObjectName(QStringLiteral("USB_Button"));
    usb_->setMinimumWidth(260);
    // The import runs first; the button is then refreshed to show the state it left behind.
    connect(usb_, &QPushButton::clicked, this, [this] {
        USB_Button_Click(g_);
        USB_ACT();
    });
    unten->addWidget(usb_, 0, Qt::AlignBottom);
    aussen->addLayout(unten);
    aussen->addStretch(1);
    return rahmen;
}

QWidget* FX_Parameter::ofen_seite_bauen() {
    auto* rahmen = new QGroupBox(this);
    rahmen->setObjectName(QStringLiteral("Frame1_0"));
    frame1_[0] = rahmen;
    // Fields 0..3 hold the four address parts, 4..10 the controller's identity, 11 the interval,
    // 12 the name and 13 the value after ">=".
    for (int i = 0; i < 14; ++i) {
        auto* t = new QLineEdit(rahmen);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->installEventFilter(this);
        text1_[static_cast<std::size_t>(i)] = t;
    }
    for (int i = 0; i < 16; ++i) {
        auto* l = new QLabel(rahmen);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1_[static_cast<std::size_t>(i)] = l;
    }
    auto* aussen = new QVBoxLayout(rahmen);
    pausiert_ = new QLabel(rahmen);
    pausiert_->setObjectName(QStringLiteral("Pausiert"));
    pausiert_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    aussen->addWidget(pausiert_, 0, Qt::AlignRight);

    auto* spalten = new QHBoxLayout;
    // Left: how the furnace is reached and what is recorded.
    auto* links = new QGridLayout;
    check1_ = new QCheckBox(rahmen);
    check1_->setObjectName(QStringLiteral("Check1_0"));
    connect(check1_, &QCheckBox::clicked, this, [this](bool an) {
        k_.P_Aktiv[static_cast<std::size_t>(ofen() - 1)] = an;
        Wert_akt();
    });
    links->addWidget(check1_, 0, 0, 1, 2);
    label1_[1]->setText(QStringLiteral("TCP/IP-ADD"));
    links->addWidget(label1_[1], 1, 0);
    auto* adresse = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        QLineEdit* t = text1_[static_cast<std::size_t>(i)];
        t->setMaxLength(4);  // room for a sign: "-4" is read and corrected
        t->setFixedWidth(44);
        t->setAlignment(Qt::AlignRight);
        adresse->addWidget(t);
    }
    adresse->addStretch(1);
    links->addLayout(adresse, 1, 1);
    auto* art = new QHBoxLayout;
    option1_[0] = new QRadioButton(QStringLiteral("PLC"), rahmen);
    option1_[1] = new QRadioButton(QStringLiteral("HMI"), rahmen);
    for (int i = 0; i < 2; ++i) {
        option1_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i * 2));
        // Both radio buttons run the same handler: the furnace counts as HMI exactly when the
        // second one is checked.
        connect(option1_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this] {
            k_.P_HMI[static_cast<std::size_t>(ofen() - 1)] = option1_[1]->isChecked();
            Wert_akt();
        });
        art->addWidget(option1_[static_cast<std::size_t>(i)]);
    }
    art->addStretch(1);
    links->addLayout(art, 2, 1);
    label1_[13]->setText(QStringLiteral("Name"));
    links->addWidget(label1_[13], 3, 0);
    text1_[12]->setMaxLength(16);
    links->addWidget(text1_[12], 3, 1);
    label1_[12]->setText(QStringLiteral("Nr. Prog. Datei"));
    links->addWidget(label1_[12], 4, 0);
    combo1_ = new platform::Auswahl(rahmen);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // activated is emitted only for a choice made by the user, so setCurrentIndex in ofen_fuellen
    // never writes into k_.
    connect(combo1_, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) k_.P_Typnummer[static_cast<std::size_t>(ofen() - 1)] = static_cast<std::uint8_t>(combo1_->itemData(i).toInt());
    });
    links->addWidget(combo1_, 4, 1);
    check2_ = new QCheckBox(QStringLiteral("write LOG-Files"), rahmen);
    check2_->setObjectName(QStringLiteral("Check2_0"));
    connect(check2_, &QCheckBox::clicked, this, [this](bool an) { k_.P_Log[static_cast<std::size_t>(ofen() - 1)] = an; });
    links->addWidget(check2_, 5, 0, 1, 2);
    check3_ = new QCheckBox(QStringLiteral("write CSV-Files"), rahmen);
    check3_->setObjectName(QStringLiteral("Check3_0"));
    connect(check3_, &QCheckBox::clicked, this, [this](bool an) { k_.P_CSV[static_cast<std::size_t>(ofen() - 1)] = an; });
    links->addWidget(check3_, 6, 0);
    auto* protokoll = new QHBoxLayout;
    text1_[11]->setMaxLength(5);
    text1_[11]->setFixedWidth(56);
    text1_[11]->setAlignment(Qt::AlignRight);
    label1_[11]->setText(QStringLiteral("s"));
    label1_[15]->setText(QStringLiteral(">="));
    text1_[13]->setMaxLength(5);
    text1_[13]->setFixedWidth(56);
    text1_[13]->setAlignment(Qt::AlignRight);
    label1_[14]->setText(QString::fromUtf8("°C"));
    for (QWidget* w : {static_cast<QWidget*>(text1_[11]), static_cast<QWidget*>(label1_[11]),
                       static_cast<QWidget*>(label1_[15]), static_cast<QWidget*>(text1_[13]),
                       static_cast<QWidget*>(label1_[14])}) {
        protokoll->addWidget(w);
    }
    protokoll->addStretch(1);
    links->addLayout(protokoll, 6, 1);
    // These fields are shown or hidden together, depending on whether the furnace page reports a
    // program (mit_programm).
    programm_felder_ = {label1_[12], combo1_,    check2_,    check3_,    text1_[11],
                        label1_[11], label1_[15], text1_[13], label1_[14]};
    links->setColumnStretch(1, 1);
    spalten->addLayout(links, 3);

    // Right: the identity the controller reported (display only).
    auto* rechts = new QGridLayout;
    // Each row: label index, field index, unit label index (-1 for none). For example {3, 6, 4}
    // puts label1_[3], text1_[6] and the unit label1_[4] ("°C") on one row.
    struct Kennung {
        int label, feld, einheit;
    };
    static constexpr Kennung kKennung[] = {{0, 4, -1}, {2, 5, -1}, {3, 6, 4}, {5, 7, 6}, {7, 8, 8}, {10, 9, -1}, {9, 10, -1}};
    int zeile = 0;
    for (const Kennung& k : kKennung) {
        rechts->addWidget(label1_[static_cast<std::size_t>(k.label)], zeile, 0);
        QLineEdit* t = text1_[static_cast<std::size_t>(k.feld)];
        // Fields 6..10 are read-only; fields 4 and 5 are disabled in ofen_fuellen instead.
        t->setReadOnly(k.feld >= 6);
        rechts->addWidget(t, zeile, 1);
        if (k.einheit >= 0) rechts->addWidget(label1_[static_cast<std::size_t>(k.einheit)], zeile, 2);
        ++zeile;
    }
    label1_[4]->setText(QString::fromUtf8("°C"));
    label1_[6]->setText(QString::fromUtf8("°C"));
    label1_[8]->setText(QString::fromUtf8("°C/h"));
    label1_[9]->setText(QStringLiteral("Art"));
    rechts->setColumnStretch(1, 1);
    spalten->addLayout(rechts, 2);
    aussen->addLayout(spalten);

    // Pens and pots.
    auto* farben = new QGridLayout;
    farben->setHorizontalSpacing(3);
    farb_titel_[0] = new QLabel(rahmen);
    farb_titel_[0]->setObjectName(QStringLiteral("FarbText_0"));
    farben->addWidget(farb_titel_[0], 1, 0);
    // One numbered column per pen: a number in row 0 and a clickable colour box in row 1.
    for (int k = 0; k < kStifte; ++k) {
        auto* nummer = new QLabel(QString::number(k + 1), rahmen);
        nummer->setAlignment(Qt::AlignCenter);
        farben->addWidget(nummer, 0, k + 1);
        QLabel* box = farbfeld(rahmen, 24);
        box->setObjectName(QStringLiteral("FarbSift_%1").arg(k));
        box->installEventFilter(this);
        farb_sift_[static_cast<std::size_t>(k)] = box;
        farben->addWidget(box, 1, k + 1);
    }
    farb_titel_[1] = new QLabel(rahmen);
    farb_titel_[1]->setObjectName(QStringLiteral("FarbText_19"));
    QFont fett = farb_titel_[1]->font();
    fett.setBold(true);
    farb_titel_[1]->setFont(fett);
    farben->addWidget(farb_titel_[1], 2, 0);
    auto* toepfe = new QHBoxLayout;
    toepfe->setSpacing(3);
    // The palette pots; clicking one chooses the colour that a later click on a pen applies.
    for (int k = 0; k < kFarben; ++k) {
        QLabel* topf = farbfeld(rahmen, 18);
        topf->setObjectName(QStringLiteral("FarbTopf_%1").arg(k));
        topf->installEventFilter(this);
        farb_topf_[static_cast<std::size_t>(k)] = topf;
        toepfe->addWidget(topf);
    }
    toepfe->addStretch(1);
    farben->addLayout(toepfe, 2, 1, 1, kStifte);
    farben->setColumnStretch(kStifte + 1, 1);
    aussen->addSpacing(8);
    aussen->addLayout(farben);
    aussen->addStretch(1);
    return rahmen;
}

QWidget* FX_Parameter::info_seite_bauen() {
    auto* rahmen = new QGroupBox(this);
    rahmen->setObjectName(QStringLiteral("Frame1_2"));
    frame1_[2] = rahmen;
    auto* aussen = new QVBoxLayout(rahmen);
    auto* gitter = new QGridLayout;
    gitter->setVerticalSpacing(1);
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < kInfo_Zeilen; ++i) {
        auto* l = new QLabel(rahmen);
        l->setObjectName(QStringLiteral("Label2_%1").arg(9 + i));
        l->setFont(fest);
        auto* t = new QLineEdit(rahmen);
        t->setObjectName(QStringLiteral("MTXT_%1").arg(i));
        t->setFont(fest);
        t->setEnabled(false);
        // Display only, but as readable as any text: the disabled field keeps the normal text colour.
        QPalette pal = t->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
        t->setPalette(pal);
        // Wide enough for 34 of the widest characters, so a value fits without scrolling.
        t->setMinimumWidth(QFontMetrics(fest).horizontalAdvance(QString(34, QLatin1Char('M'))));
        mtxt_label_[static_cast<std::size_t>(i)] = l;
        mtxt_[static_cast<std::size_t>(i)] = t;
        gitter->addWidget(l, i, 0);
        gitter->addWidget(t, i, 1);
    }
    gitter->setColumnStretch(2, 1);
    aussen->addLayout(gitter);
    auto* knoepfe = new QHBoxLayout;
    static const char* kKnopf[] = {"<", ">", "Import"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kKnopf[i]), rahmen);
        b->setObjectName(QStringLiteral("MTXTbutton_%1").arg(i));
        if (i < 2) b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, [this, i] { MTXTbutton_Click(i); });
        mtxt_button_[static_cast<std::size_t>(i)] = b;
        knoepfe->addWidget(b);
    }
    mtxt_button_[2]->setToolTip(QStringLiteral("Import Messages from PLC"));
    mtxt_button_[2]->hide();  // the timer shows it when the controller-card folder exists
    mtxt_button_[2]->setEnabled(false);
    load_stat_ = new QLabel(rahmen);
    load_stat_->setObjectName(QStringLiteral("LOAD_STAT"));
    load_stat_->setFont(fest);
    load_stat_->hide();
    knoepfe->addWidget(load_stat_);
    knoepfe->addStretch(1);
    aussen->addLayout(knoepfe);
    aussen->addStretch(1);
    return rahmen;
}

QWidget* FX_Parameter::vorne() const { return stapel_->currentWidget(); }

// system_seite_ takes priority over info_modus_. Both TabStrip1_Click and Command1_Click(2) set
// the two flags together. The PLC-Info button is enabled only while the furnace page is in front.
void FX_Parameter::Wert_akt() {
    if (system_seite_) {
        stapel_->setCurrentWidget(frame1_[1]);
        command1_[2]->setEnabled(false);
        system_fuellen();
    } else if (info_modus_) {
        command1_[2]->setEnabled(false);
        stapel_->setCurrentWidget(frame1_[2]);
    } else {
        command1_[2]->setEnabled(true);
        stapel_->setCurrentWidget(frame1_[0]);
        ofen_fuellen();
    }
}

void FX_Parameter::system_fuellen() {
    frame1_[1]->setTitle(text(ui_text(g_, 70)));
    sprache_titel_->setText(text(ui_text(g_, 69)));
    // The language shown is g_.Sprache, which the language buttons change at once; the other
    // values come from the working copy.
    const System_Seite_Bild b = System_Seite(g_, k_);
    sprache_name_->setText(text(b.sprache_name));
    for (std::size_t i = 0; i < kSprachen; ++i) command2_[i]->setStyleSheet(b.sprache_gewaehlt[i] ? kGruen : QString());
    text2_[5]->setText(text(b.zoom));
    text2_[6]->setText(text(b.zeilen_fehler));
    text2_[7]->setText(text(b.zeilen_log));
    check4_[0]->setChecked(b.backup);
    check4_[1]->setChecked(b.pid);
}

void FX_Parameter::ofen_fuellen() {
    const int f = ofen() - 1;
    // Does nothing on the system tab, where ofen() gives no furnace.
    if (f < 0 || f >= kOefen) return;
    check1_->setText(text(ui_text(g_, 9)));
    for (auto [l, nr] : {std::pair{0, 83}, {2, 84}, {3, 86}, {5, 87}, {7, 88}, {10, 89}}) {
        label1_[static_cast<std::size_t>(l)]->setText(text(ui_text(g_, nr)));
    }
    farb_titel_[0]->setText(text(ui_text(g_, 95)));
    farb_titel_[1]->setText(text(ui_text(g_, 95)));
    // The page struct is derived from the working copy, the program list and the regional decimal
    // sign.
    const Ofen_Seite_Bild b = Ofen_Seite(g_, k_, f, programme_, g_.Regional.dezimal);
    frame1_[0]->setTitle(text(b.titel));
    text1_[4]->setText(text(b.typ));
    text1_[5]->setText(text(b.serie));
    text1_[6]->setText(text(b.max_temp));
    text1_[7]->setText(text(b.tuer_freigabe));
    text1_[8]->setText(text(b.max_steigung));
    text1_[9]->setText(text(b.optionen));
    text1_[10]->setText(text(b.art));
    text1_[11]->setText(text(b.intervall));
    text1_[12]->setText(text(b.name2));
    text1_[13]->setText(text(b.nachlauf));
    combo1_->setCurrentIndex(b.programm_auswahl);
    text1_[4]->setEnabled(false);
    text1_[5]->setEnabled(false);
    for (QWidget* w : programm_felder_) w->setVisible(b.mit_programm);
    for (std::size_t i = 0; i < 4; ++i) {
        text1_[i]->setEnabled(b.adresse_frei);
        text1_[i]->setText(text(b.adresse[i]));
    }
    check1_->setChecked(b.online);
    option1_[1]->setChecked(b.hmi);
    option1_[0]->setChecked(!b.hmi);
    check2_->setChecked(b.log);
    check3_->setChecked(b.csv);
    for (std::size_t k = 0; k < kStifte; ++k) {
        // A colour index outside the palette shows a neutral swatch, never a colour of another page.
        hintergrund(farb_sift_[k], b.stift_farbe[k] ? farbe(*b.stift_farbe[k]) : palette().color(QPalette::Button));
        farb_sift_[k]->setText(b.stift_farbe[k] ? QString() : QStringLiteral("?"));
        farb_sift_[k]->setAlignment(Qt::AlignCenter);
        farb_sift_[k]->setToolTip(text(b.stift_tip[k]));
        farb_sift_[k]->setAccessibleName(text(b.stift_name[k]));
    }
    farb_titel_faerben();
    pausiert_->setText(text(b.pausiert));
}

void FX_Parameter::farb_titel_faerben() {
    // The caption keeps the chosen colour; its ground makes a light or a grey colour as readable as a dark
    // one on the window's grey.
    const std::uint32_t c = g_.Farbtabelle[farbe_aktuell_];
    // farbe_aktuell_ indexes g_.Farbtabelle; FarbTopf_Click sets it only to 0..kFarben-1.
    farb_titel_[1]->setStyleSheet(QStringLiteral("color: %1; background-color: %2; padding: 0px 3px;")
                                      .arg(farbe(c).name(), farbe(Lesbarer_Grund(c)).name()));
}

void FX_Parameter::eingabe_abschliessen() {
    // A field being edited takes its entry for the page it belongs to before anything changes the page.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && fokus != fokus_park_ && qobject_cast<QLineEdit*>(fokus) && isAncestorOf(fokus)) {
        // The field's FocusOut runs before the caller changes the tab or param_ofen_, so its entry
        // lands on the furnace it was typed for.
        fokus_park_->parken();
    }
}

void FX_Parameter::TabStrip1_Click(int tab) {
    if (tab < 0 || tab > kOefen) return;
    eingabe_abschliessen();
    if (tabs_->currentIndex() != tab) {
        // Without the blocker, setCurrentIndex would emit currentChanged and enter this method a
        // second time.
        const QSignalBlocker sperre(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    info_modus_ = false;
    system_seite_ = tab == 0;
    g_.Param_Seite = static_cast<std::uint8_t>(tab);
    // Tab 0 keeps param_ofen_, so the information page and the import button still refer to the
    // furnace last shown.
    if (tab > 0) param_ofen_ = static_cast<std::uint8_t>(tab);
    Wert_akt();
}

void FX_Parameter::Command1_Click(int index) {
    eingabe_abschliessen();
    if (index == 0) {
        // Without a configured saver, a saver that returns true is passed. When OK_Uebernehmen
        // refuses to close, its message is shown and the window stays open with the working copy
        // unchanged.
        const OK_Ergebnis e = OK_Uebernehmen(g_, k_, d_.konfig_sichern ? d_.konfig_sichern : [](Dateifehler*) { return true; });
        if (!e.schliessen) {
            melden(e.meldung);
            return;
        }
        if (d_.schliessen) d_.schliessen();
    } else if (index == 1) {
        // Language buttons write g_.Sprache directly, so leaving without taking over restores the
        // language saved in the working copy and switches the texts back.
        g_.Sprache = k_.Sprache_Alt;
        if (d_.sprachumschalt) d_.sprachumschalt();
        if (d_.schliessen) d_.schliessen();
    } else if (index == 2) {
        system_seite_ = false;
        info_modus_ = true;
        // plc_info_ofen_ keeps the page the button was pressed on, for the timer's job line;
        // Param_Seite then returns to 0.
        plc_info_ofen_ = g_.Param_Seite;
        g_.Param_Seite = 0;
        PLC_Info_Seite();
        Wert_akt();
    }
}

void FX_Parameter::Command2_Click(int sprache) {
    if (sprache < 0 || sprache >= kSprachen) return;
    // Changes the language at once, not in the working copy; button 1 is what undoes it.
    g_.Sprache = static_cast<std::uint8_t>(sprache);
    if (d_.sprachumschalt) d_.sprachumschalt();
    Wert_akt();
}

void FX_Parameter::USB_ACT() {
    const USB_Knopf b = fx::USB_ACT(g_);
    usb_->setEnabled(b.frei);
    usb_->setText(text(b.text));
    usb_->setStyleSheet(b.gruen ? kImport : QString());
}

void FX_Parameter::PLC_Info_Seite() {
    // Without an image the page keeps its previous texts.
    if (!d_.bild) return;
    const Info_Seite_Bild b = fx::PLC_Info_Seite(g_, *d_.bild, param_ofen_, info_seite_);
    frame1_[2]->setTitle(text(b.titel));
    for (std::size_t i = 0; i < kInfo_Zeilen; ++i) {
        const Info_Zeile& z = b.zeilen[i];
        mtxt_label_[i]->setVisible(z.sichtbar);
        mtxt_[i]->setVisible(z.sichtbar);
        mtxt_label_[i]->setText(text(z.label));
        mtxt_label_[i]->setToolTip(text(z.tip));
        mtxt_[i]->setText(text(z.wert));
        mtxt_[i]->setAccessibleName(text(z.name));
    }
}

void FX_Parameter::MTXTbutton_Click(int index) {
    const int p = param_ofen_;
    if (p < 1 || p > kOefen) return;
    // MLD_Anzahl is indexed with the tab number p itself, not with p - 1.
    const int anzahl = g_.MLD_Anzahl[static_cast<std::size_t>(p)];
    if (index == 0) {
        info_seite_ = Info_Zurueck(info_seite_, anzahl);
        PLC_Info_Seite();
    } else if (index == 1) {
        info_seite_ = Info_Weiter(info_seite_, anzahl);
        PLC_Info_Seite();
    } else if (index == 2) {
        // The import button stays disabled until the timer enables it again from Import_Zustand.
        mtxt_button_[2]->setEnabled(false);
        Import_Anfordern(g_, p);
    }
}

void FX_Parameter::Timer1_Timer() {
    // Only while a furnace tab has been shown: param_ofen_ is 1..kOefen.
    if (param_ofen_ >= 1 && param_ofen_ <= kOefen) {
        const Import_Knopf k = Import_Zustand(g_, param_ofen_);
        mtxt_button_[2]->setVisible(k.sichtbar);
        mtxt_button_[2]->setEnabled(k.frei);
    }
    USB_ACT();
    if (info_modus_ && plc_info_ofen_ >= 1 && plc_info_ofen_ <= kOefen && d_.bild) {
        const auto f = static_cast<std::size_t>(plc_info_ofen_ - 1);
        // The job state comes from the furnace's text status and its job word in the image, read
        // again on every tick.
        load_stat_->setText(
            text(Job_Anzeige(g_.Text_Status[f], (*d_.bild)(static_cast<int>(f), kJob_Wort), g_.Lade_Status_Text)));
        load_stat_->show();
        // In info mode the page is rebuilt every 500 ms so that it follows the image.
        PLC_Info_Seite();
    } else {
        load_stat_->hide();
    }
}

void FX_Parameter::FarbTopf_Click(int k) {
    if (k < 0 || k >= kFarben) return;
    // Only changes the selection and the caption colour; no pen changes until a pen box is
    // clicked.
    farbe_aktuell_ = static_cast<std::uint8_t>(k);
    farb_titel_faerben();
}

void FX_Parameter::FarbSift_Click(int k) {
    if (k < 0 || k >= kStifte || ofen() < 1) return;
    // Pen colours are written into g_ at once rather than into the working copy, and the curve and
    // overview windows are told straight away.
    Stift_Faerben(g_, ofen(), k, farbe_aktuell_);
    hintergrund(farb_sift_[static_cast<std::size_t>(k)], farbe(g_.Farbtabelle[farbe_aktuell_]));
    farb_sift_[static_cast<std::size_t>(k)]->setText(QString());
    if (d_.farben_geaendert) d_.farben_geaendert();
}

void FX_Parameter::Text1_LostFocus(int i) {
    const int f = ofen() - 1;
    if (f < 0 || f >= kOefen) return;
    QLineEdit* t = text1_[static_cast<std::size_t>(i)];
    const std::string eingabe = cp(t->text());
    // Each handler stores the entry and returns the text to show, which may be corrected (for
    // example "-4" in an address part). Fields 4..10 have no handler. The name (12) goes into g_,
    // the others into the working copy.
    if (i >= 0 && i <= 3) {
        t->setText(text(Adresse_Verlassen(k_, f, i, eingabe)));
    } else if (i == 11) {
        t->setText(text(Intervall_Verlassen(k_, f, eingabe)));
    } else if (i == 12) {
        t->setText(text(Name2_Verlassen(g_, f, eingabe)));
    } else if (i == 13) {
        t->setText(text(Nachlauf_Verlassen(k_, f, eingabe)));
    }
}

void FX_Parameter::Text2_LostFocus(int i) {
    QLineEdit* t = text2_[static_cast<std::size_t>(i)];
    if (i >= 1 && i <= 4) {
        pfad_neu_[static_cast<std::size_t>(i)] = cp(t->text());
        // The system drive list is used when the window was given none; being static, it is built
        // once for the whole run.
        static const Laufwerke_Qt kSystem;
        const Ordner_Ergebnis e = Ordner_Verlassen(g_, i, pfad_neu_[static_cast<std::size_t>(i)],
                                                   d_.laufwerke ? *d_.laufwerke : kSystem,
                                                   d_.konfig_sichern ? d_.konfig_sichern : [](Dateifehler*) { return true; });
        t->setText(text(e.feld));
        if (!e.meldung.empty()) melden(e.meldung);
    } else if (i >= 5 && i <= 7) {
        // All three printer values are read together, whichever one was left. They are then shown
        // as g_ holds them, so an entry that was not taken shows the value in force.
        Druckwerte_Verlassen(g_, cp(text2_[5]->text()), cp(text2_[6]->text()), cp(text2_[7]->text()));
        text2_[5]->setText(text(zahl::str(g_.Druck_Zoom)));
        text2_[6]->setText(text(zahl::str(g_.Druck_Zeilen_Fehler)));
        text2_[7]->setText(text(zahl::str(g_.Druck_Zeilen_Log)));
    }
}

void FX_Parameter::Enter(QLineEdit* feld) {
    for (int i = 0; i < 8; ++i) {
        if (text2_[static_cast<std::size_t>(i)] != feld) continue;
        // Enter moves through the text2_ fields and wraps from 7 back to 1, skipping the read-only
        // folder 0. For example, Enter in field 7 moves to field 1.
        QLineEdit* weiter = i < 7 ? text2_[static_cast<std::size_t>(i + 1)] : text2_[1];
        weiter->setFocus(Qt::TabFocusReason);
        return;
    }
    for (int i = 0; i < 14; ++i) {
        if (text1_[static_cast<std::size_t>(i)] != feld) continue;
        // Address parts 0..2 move to the next part; every other text1_ field moves the focus to
        // the first button.
        if (i <= 2) {
            text1_[static_cast<std::size_t>(i + 1)]->setFocus(Qt::TabFocusReason);
        } else {
            command1_[0]->setFocus(Qt::TabFocusReason);
        }
        return;
    }
}

void FX_Parameter::melden(const std::string& meldung) {
    if (d_.dialoge) d_.dialoge->meldung(meldung, "Furnalytix");
}

bool FX_Parameter::eventFilter(QObject* obj, QEvent* e) {
    auto* feld = qobject_cast<QLineEdit*>(obj);
    if (feld && feld != fokus_park_) {
        if (e->type() == QEvent::FocusIn) {
            feld->setStyleSheet(kGelb);
            for (QLineEdit* t : text1_) {
                // The select-all runs after the focus event has been handled, so the click that
                // gave the focus does not replace the selection with a cursor.
                if (t == feld) QTimer::singleShot(0, feld, &QLineEdit::selectAll);
            }
        } else if (e->type() == QEvent::FocusOut) {
            feld->setStyleSheet(QString());
            for (int i = 0; i < 14; ++i) {
                if (text1_[static_cast<std::size_t>(i)] == feld) Text1_LostFocus(i);
            }
            for (int i = 0; i < 8; ++i) {
                if (text2_[static_cast<std::size_t>(i)] == feld) Text2_LostFocus(i);
            }
        } else if (e->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                Enter(feld);
                // Enter is taken here and does not reach the field or the window.
                return true;
            }
        }
        return false;
    }
    // Mouse presses on a pot or a pen box are taken here and do not go on to the label.
    if (e->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kFarben; ++k) {
            if (obj == farb_topf_[static_cast<std::size_t>(k)]) {
                FarbTopf_Click(k);
                return true;
            }
        }
        for (int k = 0; k < kStifte; ++k) {
            if (obj == farb_sift_[static_cast<std::size_t>(k)]) {
                FarbSift_Click(k);
                return true;
            }
        }
    }
    return QWidget::eventFilter(obj, e);
}

// Escape is "Abbruch".
void FX_Parameter::keyPressEvent(QKeyEvent* e) {
    if (!platform::Escape_Klickt(*e, *knopf(1))) QWidget::keyPressEvent(e);
}

void FX_Parameter::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    sprachen_anordnen();
}

void FX_Parameter::sprachen_anordnen() {
    // One row of six buttons, 30 twips apart, each with its flag above it (0.66 x its width high).
    const double breite_twips = platform::pixel_zu_twips_x(sprachzeile_->width());
    // Six buttons with 30-twip gaps and a 30-twip margin. For a row 9030 twips wide: w = (9030 -
    // 30) / 6 - 30 = 1470 twips, and the buttons start at 30, 1530, 3030 and so on.
    const double w = (breite_twips - 30) / 6 - 30;
    // A row 210 twips wide or less leaves no room; the controls keep their last places.
    if (w <= 0) return;
    const int wp = platform::twips_zu_pixel_x(w);
    // The flag height is 0.66 of the button width but at most 48 pixels, and its width at most 1.5
    // times that height; it is centred over its button.
    const int flagge_hoehe = std::min(platform::twips_zu_pixel_y(0.66 * w), 48);
    const int flagge_breite = std::min(wp, flagge_hoehe * 3 / 2);
    const int knopf_hoehe = command2_[0]->sizeHint().height();
    double links = 30;
    for (std::size_t i = 0; i < kSprachen; ++i) {
        const int x = platform::twips_zu_pixel_x(links);
        flagge_[i]->setGeometry(x + (wp - flagge_breite) / 2, 0, flagge_breite, flagge_hoehe);
        flagge_[i]->setPixmap(flagge(static_cast<int>(i), QSize(flagge_breite, flagge_hoehe)));
        command2_[i]->setGeometry(x, flagge_hoehe + 4, wp, knopf_hoehe);
        links += w + 30;
    }
    // Makes the layout reserve the height of flag, gap and button.
    sprachzeile_->setMinimumHeight(flagge_hoehe + 4 + knopf_hoehe);
}

void FX_Parameter_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    // One drive list serves every opening of the window. The image pointer is captured once, at
    // registration.
    static const Laufwerke_Qt laufwerke;
    const SPS_Abbild* b = umgebung.bild;
    mdi.fenster_anmelden(Fenster::Parameter, [b](FX_MDI& m) -> QWidget* {
        FX_Parameter::Dienste d;
        d.dialoge = &m.dialoge();
        d.laufwerke = &laufwerke;
        d.bild = b;
        Globale_Daten* g = &m.daten();
        d.konfig_sichern = [g](Dateifehler* fehler) { return Konfig_Sichern(*g, fehler); };
        FX_MDI* mp = &m;
        d.sprachumschalt = [mp] { mp->Sprachumschalt(); };
        Rahmen* r = &m.rahmen();
        // The curve and overview windows are told only when they are registered with the frame at
        // that moment.
        d.farben_geaendert = [r] {
            if (r->dienste().kurve) r->dienste().kurve->Kurve_Farbe();
            if (r->dienste().uebersicht) r->dienste().uebersicht->Menue_Farbe();
        };
        d.schliessen = [mp] { mp->schliessen(Fenster::Parameter); };
        // A typed entry in the focus park resets the focus input for the frame's current menu
        // entry.
        d.fokus_eingabe = [g] { Fokus_Eingabe_Ruecksetzen(*g, g->Fenster_Menuepunkt); };
        return new FX_Parameter(m.daten(), std::move(d));
    });
}

}  // namespace fx
