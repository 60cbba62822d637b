// The hidden box in which a window's keyboard focus rests while no control of the window is being used,
// so that keys reach the window's own handlers and no field is being edited when the window opens. The
// box lies at the window's top left corner behind everything else and is 1 x 1 pixel large: never seen,
// never painted, without a blinking caret, and not presented to assistive technology,
// which reads it as an invisible object: it is no control of the user's.
// Enter hands its text to the window (eingabe) and empties it.
#pragma once

#include <QLineEdit>
#include <functional>

namespace fx::platform {

class FokusPark : public QLineEdit {
    Q_OBJECT
public:
    explicit FokusPark(QWidget* eltern);

    // Called with the box's text when Enter is pressed in it, before the box is emptied.
    void set_eingabe(std::function<void(const QString&)> eingabe) { eingabe_ = std::move(eingabe); }

    // Takes the keyboard and keeps the box behind the window's controls.
    void parken();

protected:
    // Takes the focus without the line edit's blinking caret: its timer would wake the program twice a
    // second to toggle a caret that is never painted.
    void focusInEvent(QFocusEvent* e) override;

private:
    std::function<void(const QString&)> eingabe_;
};

}  // namespace fx::platform
