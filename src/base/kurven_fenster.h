// What the recorders need of the batch curve window: whether it is open, a call to read the records
// appended to the file it shows, and its information box. The window implements this port; while no curve
// window exists the link holds a null port and nothing is called.
#pragma once

#include <string>

namespace fx {

class Kurven_Fenster {
public:
    virtual ~Kurven_Fenster() = default;
    // The curve window is open (its view menu entry is disabled while it is).
    virtual bool offen() const = 0;
    // Reads the records appended to the shown batch file since its last read and redraws the curves.
    virtual void Charge_Online() = 0;
    // Replaces the whole text of the information box; every line ends with CR LF.
    virtual void InfoTEXT_Setzen(const std::string& text) = 0;
    // The summary of segments and messages of the loaded batch (the last part of the information box).
    virtual std::string Info_Meldetext() const { return {}; }
};

}  // namespace fx
