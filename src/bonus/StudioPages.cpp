/*
 * Picks the address for a page from the hub's settings and hands it to OpenLink; without a
 * PluginManager instance the call returns and nothing is opened.
 */
#include "bonus/StudioPages.h"

#include "services/PluginManager.h"

void openStudioPage(StudioPage page) {
    PluginManager* hub = PluginManager::Instance;
    if (!hub) return;
    const StudioSettings& s = hub->Settings;
    switch (page) {
        case StudioPage::Facebook:
            hub->OpenLink(s.facebookPage);
            return;
        case StudioPage::YouTube:
            hub->OpenLink(s.youtubePage);
            return;
        case StudioPage::Instagram:
            hub->OpenLink(s.instagramPage);
            return;
        case StudioPage::Twitter:
            hub->OpenLink(s.twitterPage);
            return;
    }
}
