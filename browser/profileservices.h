#pragma once

class QWebEngineProfile;

// What a profile's pages get beyond navigation that is the profile's to give:
// downloads and desktop notifications. Owned by the profile.
void attachProfileServices(QWebEngineProfile *profile);
