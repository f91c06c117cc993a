#include "frontend/LoadingPage.h"
#include "localisation/Languages.h"
#include "localisation/Reversetxt.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"

namespace {

// The Arabic holder's texts: the Moscow fact (whole, then its second half), horn,
// Portugal, England, Sweden, speed record, 1869 and bullet-train facts.
constexpr const char* kArabicFacts[9] = {gametext::fact_10, gametext::fact_10_evening, gametext::fact_11,
                                         gametext::fact_1,  gametext::fact_3,          gametext::fact_7,
                                         gametext::fact_4,  gametext::fact_13,         gametext::fact_6};

}  // namespace

const std::array<const char*, 13> LoadingPage::Facts = {
    gametext::fact_1,  gametext::fact_2,  gametext::fact_3,  gametext::fact_4, gametext::fact_5,
    gametext::fact_6,  gametext::fact_7,  gametext::fact_8,  gametext::fact_9, gametext::fact_10,
    gametext::fact_11, gametext::fact_12, gametext::fact_13,
};

LoadingPage::LoadingPage() {
    for (std::size_t i = 0; i < arbicfacts.size(); ++i)
        arbicfacts[i] = Reversetxt(languageSetup::getTxtInLanguage(kArabicFacts[i], languages::kArabic));
}
