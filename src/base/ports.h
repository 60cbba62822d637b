// Small interfaces through which core logic reaches the outside world. The program implements them
// on Qt (platform/ and windows/); tests implement them with fakes. Texts are CP-1252 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/datetime.h"

namespace fx {

// The local wall clock, as a naive date-time (no time zone arithmetic anywhere in the system).
class Uhr {
public:
    virtual ~Uhr() = default;
    virtual DateTime jetzt() const = 0;
    // Milliseconds of a steady clock, for deadlines (connect attempts, timeouts).
    virtual std::int64_t millisekunden() const = 0;
};

// A source of random numbers for the connection back-off.
class Zufall {
public:
    virtual ~Zufall() = default;
    // A uniformly distributed value in [0, 1).
    virtual double naechste() = 0;
};

// Answers of the question window: yes, no, cancel (the values the callers compare with).
enum class Antwort : int { Ja = 6, Nein = 7, Abbruch = 2 };

// Message boxes and questions, for what an operator's own action leads to. meldung() shows a plain OK-only
// message; frage() asks the user and returns the answer; modus selects the buttons as the question window
// defines them. A part that runs by itself (the link, a timer) reports its own findings to the error list
// instead, never through a box that would take the keys (Fehlerlisten_Meldungen, base/fehlerliste.h, for a
// routine it shares with the windows); it shows a box only where the system gives one of its own.
class Dialoge {
public:
    virtual ~Dialoge() = default;
    virtual void meldung(const std::string& text, const std::string& titel = {}) = 0;
    virtual Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) = 0;
};

}  // namespace fx
