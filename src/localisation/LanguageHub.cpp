#include "localisation/LanguageHub.h"

#include "engine/core/Runtime.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "localisation/languageSetup.h"

engine::GameObject& createLanguageHub(engine::Runtime& runtime) {
    engine::GameObject& hub = runtime.persistentScene().createObject("LanguageSetup");
    // The reader first: the handler picks its language among the reader's.
    hub.addComponent<Localization::TextReader>();
    hub.addComponent<languageSetup>();
    hub.addComponent<LanguageHandler>();
    return hub;
}
