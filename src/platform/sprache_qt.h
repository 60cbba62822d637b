// The language of the widgets. The system's texts come from its own text table (frame/ui_text.h); Qt's own
// texts (the buttons of its dialogs and message boxes, the printer and file dialogs) come from Qt's
// catalogue of the same language. After the language changed, every open window is told through Qt's
// LanguageChange event, so each window sets its texts again in its changeEvent, the way Qt programs
// retranslate.
#pragma once

namespace fx::platform {

// Makes sprache (0 German, 1 English, 2 French, 3 Spanish, 4 Italian, 5 Dutch) the language of Qt's own
// texts and tells every widget of the program: a QEvent::LanguageChange reaches each top-level window
// and, through it, each child widget, before this returns.
void Sprache_Anwenden(int sprache);

}  // namespace fx::platform
