// The log record viewer: the raw records of the batch file that the recorder writes (or wrote last) for
// the furnace selected in the overview, one fixed-pitch line per 22-byte record, read once when it opens.
// The dates carry the model's regional date separator; the caption follows a language change at once.
#pragma once

#include <QWidget>
#include <string>

#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"

class QListWidget;

namespace fx {


class FX_Logdaten : public QWidget {
    Q_OBJECT
public:
    explicit FX_Logdaten(Globale_Daten& g, QWidget* parent = nullptr);
    QListWidget* liste() const { return log_list_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    // Caption and the list's name in the current language.
    void texte_setzen();

    const Globale_Daten& g_;
    std::string datei_;  // the file listed
    bool vorhanden_ = false;
    QListWidget* log_list_ = nullptr;
};

// Registers the viewer with the main window: the view menu's "Logdaten" opens it.
void FX_Logdaten_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
