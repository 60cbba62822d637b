// The element current bars of one furnace, computed without a window: the layout of bars, element numbers,
// value captions, scale and chamber plan from the window's inner size and the key bar (twips), and the
// refresh of every bar from the controller's element current words 280.. .
//
// The layout is redone whenever the element count or the full scale differ from those it was made for, so
// a furnace reconfigured while the window is open never divides by a stale count or scale. A count of 0
// shows no bars but a message; a full scale of 0 or less shows every bar empty with its caption.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/rahmen_geometrie.h"

namespace fx {

inline constexpr int kBalkenMax = 18;
inline constexpr int kBalkenWort = 280;  // controller word of element 1's current

// Fixed sizes of the window's controls (twips).
inline constexpr double kPlanGroesse = 2520;
inline constexpr double kHeizlabelHoehe = 495;
inline constexpr double kStromwertHoehe = 315;
inline constexpr double kScaleBreite = 675, kScaleHoehe = 195;
inline constexpr double kTitelBreite = 8805, kTitelHoehe = 495;

// Which plan picture the window shows.
enum class Balken_Plan { Keiner, Zwoelf, Sechzehn };
// 12 elements give the 12-element plan, 16 the 16-element plan, any other count none; a controller without
// element currents (type word and element mode both 0 or below) shows no plan at all.
Balken_Plan Plan_Fuer(int element_anzahl, std::int16_t ofen_art, std::int16_t element_modus);

// One numbered dot of a plan, in the plan's own 300 x 300 square.
struct Plan_Punkt {
    double x = 0, y = 0;
    int nummer = 0;
};
// The elements around the chamber, numbered clockwise from the top left corner.
std::vector<Plan_Punkt> Plan_Punkte(Balken_Plan plan);

// The scale captions from the bottom (0 A) to the top (full scale): the shortest decimal text of 0, 25, 50,
// 75 and 100 % of the full scale, with a leading blank for numbers not below 0, and " A".
std::array<std::string, 5> Skala_Texte(std::int32_t voll);

struct Balken_Layout {
    int anzahl = 0;         // bars laid out (0..18)
    std::int32_t voll = 0;  // full scale they were laid out for
    Tastenleiste tasten;
    Rechteck plan, titel;
    std::array<Rechteck, kBalkenMax> balken{};     // each bar at full height
    std::array<Rechteck, kBalkenMax> heizlabel{};  // element numbers
    std::array<double, kBalkenMax> wert_top{};     // value caption tops (above the key labels)
    std::array<Linie, 5> linien{};                 // scale lines, 0 % at index 0
    std::array<Rechteck, 5> skala{};               // scale captions
    std::array<std::string, 5> skala_text{};
    Rechteck meldung;  // where the no-elements message stands
};
Balken_Layout Balken_Anordnen(int anzahl, std::int32_t voll, double breite, double hoehe);

// The state of the shown bars and their refresh. Each tick takes the count and the full scale anew; when
// either changed, the layout is rebuilt before the bars are drawn.
class Strom_Balken {
public:
    struct Balken {
        double top = 0, hoehe = 0;  // the drawn bar
        double wert_top = 0;        // its value caption's top
        bool wert_im_balken = false;
        std::string wert_text;     // the current as read, with " A"
        int letzter_wert = -1000;  // clamped value the bar was last drawn for; -1000 = draw anew
    };

    // Lays out for the window's inner size (on every resize).
    void anordnen(int anzahl, std::int32_t voll, double breite, double hoehe);
    // One refresh from the element current words (word 280 + i of the furnace); returns true when the
    // layout was rebuilt because the count or full scale changed.
    bool refresh(int anzahl, std::int32_t voll, const std::int16_t* woerter);

    const Balken_Layout& layout() const { return layout_; }
    const std::array<Balken, kBalkenMax>& balken() const { return balken_; }

private:
    Balken_Layout layout_;
    std::array<Balken, kBalkenMax> balken_{};
    double breite_ = 0, hoehe_ = 0;
};

}  // namespace fx
