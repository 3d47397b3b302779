// The application object a deliverable's CreateApp hands to the application
// manager, which drives it: Enter once, Update once per frame, Suspend and
// Resume around an application run on top, Exit once, then releases it.
#pragma once

#include <boost/shared_ptr.hpp>

class CAppInterface {
public:
    virtual ~CAppInterface();

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

// The one symbol the application manager looks up in a deliverable, exported
// under its plain name: extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* pParam).
typedef boost::shared_ptr<CAppInterface> (*tCreateAppFunction)(void* pParam);
