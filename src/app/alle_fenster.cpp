#include "app/alle_fenster.h"

#include "curve/FX_Kurve.h"
#include "curve/FX_Liste.h"
#include "frame/FX_MDI.h"
#include "curve/FX_frmDaten.h"
#include "overview/FX_Menue.h"
#include "programs/FX_ProgView.h"
#include "programs/FX_ProgWahl.h"
#include "settings/FX_Alarme.h"
#include "settings/FX_Parameter.h"
#include "settings/FX_RegPar.h"
#include "settings/FX_System.h"
#include "views/FX_List16.h"
#include "views/FX_Logdaten.h"
#include "views/FX_SNTStrom.h"
#include "views/FX_TempDatei.h"
#include "views/FX_View16.h"

namespace fx {

// The frame's own windows (about box, transfer progress) are registered by the main window itself.
void Alle_Fenster_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    FX_Menue_Anmelden(mdi, umgebung);
    FX_Kurve_Anmelden(mdi, umgebung);
    FX_Liste_Anmelden(mdi, umgebung);
    FX_Logdaten_Anmelden(mdi, umgebung);
    // The program selection and the step editor together: they share the selection and the program sender.
    FX_Programme_Anmelden(mdi, umgebung);
    FX_ProgView_Anmelden(mdi, umgebung);
    FX_Parameter_Anmelden(mdi, umgebung);
    FX_RegPar_Anmelden(mdi, umgebung);
    FX_System_Anmelden(mdi, umgebung);
    FX_Alarme_Anmelden(mdi, umgebung);
    FX_frmDaten_Anmelden(mdi, umgebung);
    FX_List16_Anmelden(mdi, umgebung);
    FX_View16_Anmelden(mdi, umgebung);
    FX_SNTStrom_Anmelden(mdi, umgebung);
    FX_TempDatei_Anmelden(mdi, umgebung);
}

}  // namespace fx
