#include "host/scene/std_mat.h"

std::shared_ptr<StdMat> NewDefaultStdMat() {
    return std::make_shared<StdMat>();
}
