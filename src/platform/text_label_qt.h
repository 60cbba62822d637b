// A QLabel for one-line plain texts that are repainted often: the status panels, whose running mark moves
// on every poll, and the values of the furnace overview. QLabel lays out and shapes its text anew on each
// paint; this label keeps the laid-out text of the texts it showed last (the running mark cycles through a
// dozen of them) and draws it where QLabel places it. A text ending in blanks around one mark is laid out
// as its words and that tail; the tails are shared by all labels, so a mark moving through the same
// positions in eight panels lays out each position once. Only left-aligned and centred one-line plain
// texts take this way; everything else (right- or bottom-aligned texts, more lines, rich text, word wrap,
// pictures) is painted by QLabel itself.
#pragma once

#include <QLabel>
#include <QTextLayout>
#include <memory>
#include <QString>
#include <vector>

namespace fx::platform {

class TextLabel : public QLabel {
public:
    explicit TextLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    const QTextLayout& gelegt(const QString& text);
    const QTextLayout& ende_gelegt(const QString& text);  // shared by all labels

    struct Eintrag {
        QString text;
        std::unique_ptr<QTextLayout> gelegt;  // one line, shaped once
    };
    std::vector<Eintrag> cache_;  // the texts shown last, newest at the end
};

}  // namespace fx::platform
