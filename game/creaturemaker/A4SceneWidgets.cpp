// The creature maker's exchanges with the camera widget and the voice
// widget: whether each is offered, the requests, and the answers read when
// the game is resumed.
#include "game/creaturemaker/A4Scene.h"

#include "platform/BaseUtils.h"
#include "platform/SystemData.h"

namespace game {

namespace {

const std::uint32_t kSmallWidth = 320;
const std::uint32_t kSmallHeight = 240;

// Whether the widget is installed, refreshing its version text when it is.
// A device of capability 6 with the small screen offers no widget at all.
bool FindWidget(A4Scene const& scene, char const* name, std::string& version)
{
    if (scene.m_bCapabilityQC200 && scene.m_uScreenWidth == kSmallWidth && scene.m_uScreenHeight == kSmallHeight) {
        return false;
    }
    std::string const path = CSystemData::Instance()->FindWidget(name).raw();
    if (path.empty()) {
        return false;
    }
    version = BaseUtils::Instance()->ReadVersionFromMeta(getPath(path)).raw();
    return true;
}

}  // namespace

std::string getPath(std::string path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

bool doesStringExist(std::string const& text, std::string const& part)
{
    return text.rfind(part) != std::string::npos;
}

bool A4Scene::HasMicrophone()
{
    return FindWidget(*this, "Pavlet", m_strMicrophoneVersion);
}

bool A4Scene::HasCamera()
{
    return FindWidget(*this, "Fotrel", m_strCameraVersion);
}

void A4Scene::RecordAudio() {}

void A4Scene::TakePicture() {}

void A4Scene::Resume()
{
    GameActivityScene::Resume();
}

void A4Scene::RotateImage() {}

}  // namespace game
