#pragma once

class QWebEngineProfile;

// The one persistent engine profile both windows share, named for the client:
// cookies and cache live under the user's XDG data folder, so a login survives
// a restart. Owned by the application object.
QWebEngineProfile *clientProfile();
