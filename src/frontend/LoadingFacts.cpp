#include <string_view>

#include "frontend/LoadingPage.h"
#include "frontend/RightToLeftText.h"

namespace {

// Logical order; the page shapes them for display when it is created. Translations of
// the Moscow fact (whole, then its second half), horn, Portugal, England, Sweden,
// speed record, 1869 and bullet-train facts.
constexpr std::string_view kArabicFacts[9] = {
    "في موسكو، تعلمت الكلاب الضالة التنقل من الضواحي إلى المدينة. تصل إلى المدينة وتبحث عن الطعام، ثم تستقل "
    "القطار عائدة إلى بيتها في المساء.",
    "تصل الكلاب إلى المدينة وتبحث عن الطعام، ثم تستقل القطار عائدة إلى بيتها في المساء.",
    "معظم أبواق القطارات مبنية على أوتار موسيقية.",
    "يمكن السفر من البرتغال إلى فيتنام بالقطار وحده. وبطول 17000 كم، هذه أطول رحلة قطار في العالم.",
    "يزيد طول أطول محطة قطار في إنجلترا قليلًا على 600 متر، أي ما يعادل 6 ملاعب كرة قدم.",
    "تولّد قطارات الخام في السويد أثناء نزولها إلى الساحل خمسة أضعاف الكهرباء التي تستهلكها، فتمد البلدات "
    "المجاورة ورحلة العودة لقطارات أخرى بالطاقة.",
    "يحمل قطار TGV الفرنسي الرقم القياسي لسرعة القطارات، إذ بلغ 584 كم في الساعة ثم كبح مسافة 16 كيلومترًا "
    "قبل أن يتوقف.",
    "في عام 1869، مدّ عمال صينيون وإيرلنديون في سكة حديد وسط المحيط الهادئ 10 أميال من القضبان في يوم واحد. "
    "ولم يتكرر هذا الإنجاز حتى اليوم.",
    "تتجاوز سرعة قطارات الطلقة اليوم 300 ميل في الساعة.",
};

constexpr std::size_t kArabicLine = 62;  // letters per line on the fact card

}  // namespace

const std::array<std::string, 13> LoadingPage::Facts = {
    "It is possible to travel from Portugal to Vietnam solely by train. At 17,000 km, this is the longest train "
    "journey in the world",
    "In parts of Cambodia people have made their own trains out of bamboo after regular services stopped running.",
    "The longest train station in England is little over 600 meters long. That\u2019s as large as 6 football fields.",
    "Current speed record for trains is held by French TGV bullet train. He reached the speed of 584km per hour and "
    "then braked for 16 kilometers before it managed to stop.",
    "The railroads also gave us standardized time zones.",
    "Today\u2019s bullet trains can top 300 mph.",
    "Ore trains in Sweden traveling down to the coast generate five times the amount of electricity they use, "
    "powering nearby towns and the return trip for other trains.",
    "America\u2019s first steam locomotive lost a race to a horse.",
    "Hogwarts Express Train used in the Harry Potter movies is an actually train that runs even today in Scotland.",
    "In Moscow, stray dogs have learned to commute from the suburbs to the city. They reach the city, scavenge for "
    "food, then catch the train home in the evening.",
    "Most train horns are based on musical chords.",
    "There is a device known as a derailer. It is used to intentionally derail trains that enter into unauthorized "
    "areas.",
    "In 1869, Chinese and Irish laborers working on the Central Pacific Railway managed to lay down 10 miles of "
    "tracks in just one day. This accomplishment has not been matched even in modern times.",
};

LoadingPage::LoadingPage() {
    for (std::size_t i = 0; i < arbicfacts.size(); ++i) arbicfacts[i] = shapeRightToLeft(kArabicFacts[i], kArabicLine);
}
