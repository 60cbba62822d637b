// A QLabel for one-line plain texts that are repainted often: the status panels, whose running mark moves
// on every poll, and the values of the furnace overview. QLabel lays out and shapes its text anew on each
// paint; this label keeps the laid-out text of the texts it showed last (the running mark cycles through a
// dozen of them) and draws it where QLabel places it. A text ending in blanks around one mark is laid out
// as its words and that tail; the tails are shared by all labels, so a mark moving through the same
// positions in eight panels lays out each position once. Only left-aligned and centred one-line plain
// texts take this way; everything else (right- or bottom-aligned texts, more lines, rich text, word wrap,
// pictures) is painted by QLabel itself.
//
// A label that fills its own plain background also keeps the finished picture of a text it shows again
// (the running mark's positions): drawn once more by the widget's own painting into a pixmap, after the
// paint that showed it, so that the next showing is one copy. Any change of size, font, colours, frame or
// state drops the pictures.
//
// A label asked to fill its background with one opaque colour fills it in its own paint event instead:
// Qt would otherwise open a painter of its own on the label for every paint just to fill the background,
// which costs as much as the copy of a kept picture.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace fx::platform {

class TextLabel : public QLabel {
public:
    explicit TextLabel(QWidget* parent = nullptr);

    std::size_t bilder() const { return bilder_.size(); }  // pictures kept

    // Draws the label as its own painting draws it (background, frame and text), with p's origin at the
    // label's top left corner, from the picture kept for its text. For a parent that paints a row of labels
    // in one paint of its own: such a label has updates disabled and fills no background, so that Qt paints
    // neither it nor its parent's room below it apart.
    void malen(QPainter& p);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // What the picture of a text depends on beyond the events that drop all pictures.
    struct Zustand {
        Qt::Alignment ausrichtung;
        int rand = 0, einzug = 0, rahmen = 0, linie = 0, mittellinie = 0;
        QMargins innen;
        QSize groesse;
        qint64 farben = 0;
        bool aktiv = false;
        qreal dpr = 1;
        bool operator==(const Zustand&) const = default;
    };
    bool grund_einfarbig() const;
    void fuellung_pruefen();
    bool bild_moeglich() const;
    Zustand zustand() const;
    void bild_anlegen();
    void texte_malen(QPaintEvent* e, bool grund);
    bool selbst_gemalt() const;  // the text is drawn here, not by QLabel
    void text_zeichnen(QPainter& p);
    const QPixmap& grund_bild(const Zustand& z);
    const QPixmap* gemerktes_bild(const QString& t, const Zustand& z);        // nullptr: none kept
    const QPixmap& merken(const QString& t, const Zustand& z, QPixmap bild);  // the oldest goes at kGemerkt
    const QPixmap& bild_neu(const QString& t, const Zustand& z);

    const QTextLayout& gelegt(const QString& text);
    const QTextLayout& ende_gelegt(const QString& text);  // shared by all labels

    struct Eintrag {
        QString text;
        std::unique_ptr<QTextLayout> gelegt;  // one line, shaped once
    };
    std::vector<Eintrag> cache_;  // the texts shown last, newest at the end

    struct Bild {
        QString text;
        Zustand zustand;
        QPixmap bild;
    };
    struct Grund {
        Zustand zustand;
        QPixmap bild;
    };
    std::optional<Grund> grund_;    // background and frame, under every text drawn here
    std::vector<Bild> bilder_;      // finished pictures of texts shown again, newest at the end
    std::vector<QString> gesehen_;  // the texts painted last, newest at the end
    bool bild_bestellt_ = false;    // a picture is to be drawn once the event loop is back
    bool malt_ins_bild_ = false;    // the paint in progress draws a picture, not the screen
    bool fuellt_selbst_ = false;    // the background is filled by paintEvent, not by Qt before it
};

}  // namespace fx::platform
