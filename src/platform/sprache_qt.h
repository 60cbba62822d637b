// The language of the widgets. The system's texts come from its own text table (frame/ui_text.h); after
// the language changed, every open window is told through Qt's LanguageChange event, so each window sets
// its texts again in its changeEvent, the way Qt programs retranslate.
#pragma once

namespace fx::platform {

// Tells every widget of the program that the language is now sprache (0 German, 1 English, 2 French,
// 3 Spanish, 4 Italian, 5 Dutch): a QEvent::LanguageChange reaches each top-level window and, through
// it, each child widget, before this returns.
void Sprache_Anwenden(int sprache);

}  // namespace fx::platform
