// Platform half of Screen: nothing of its own.
#pragma once

namespace ka {

class Screen_pf {
};

}  // namespace ka
