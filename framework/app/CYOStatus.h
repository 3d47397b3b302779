// A curriculum entry's status as the framework reads the platform's.
#pragma once

namespace kafw {
namespace CYOStatus {

enum eCYOStatus {
    eNotMastered = 0,
    eMastered = 1,
    eOther = 2,  // any other platform status
};

}  // namespace CYOStatus
}  // namespace kafw
