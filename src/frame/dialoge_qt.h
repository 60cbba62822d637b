// The dialog port on Qt: questions through the question window FX_Msgbox, plain messages through an
// OK-only message box. From a timer or socket handler (platform::EreignisPfad) a message is shown without
// blocking, and a question is not asked at all: it answers cancel, which every caller takes as "do
// nothing".
#pragma once

#include <QPointer>

#include "frame/globale_daten.h"
#include "base/ports.h"

class QWidget;

namespace fx {

class DialogeQt : public Dialoge {
public:
    DialogeQt(Globale_Daten& g, QWidget* eltern = nullptr) : g_(g), eltern_(eltern) {}
    // The window the boxes are centred on (the main window, once it exists).
    void set_eltern(QWidget* eltern) { eltern_ = eltern; }

    void meldung(const std::string& text, const std::string& titel = {}) override;
    Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override;

private:
    Globale_Daten& g_;
    QPointer<QWidget> eltern_;
};

}  // namespace fx
