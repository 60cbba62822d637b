// Marks code that runs from a timer or a socket's receive event. A message shown from there must not
// block the event loop, and no question can be asked there; the dialog implementation reads this mark.
// Usage: `EreignisPfad pfad;` at the top of the handler.
#pragma once

namespace fx::platform {

class EreignisPfad {
public:
    EreignisPfad() { ++tiefe(); }
    ~EreignisPfad() { --tiefe(); }
    EreignisPfad(const EreignisPfad&) = delete;
    EreignisPfad& operator=(const EreignisPfad&) = delete;

    static bool aktiv() { return tiefe() > 0; }

private:
    // One thread runs every handler, so a plain counter is enough.
    static int& tiefe() {
        static int t = 0;
        return t;
    }
};

}  // namespace fx::platform
