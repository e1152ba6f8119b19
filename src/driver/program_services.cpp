#include "driver/program_services.hpp"

#include "loads/sea/load_sizing_standins.hpp"
#include "results/result_channel_standins.hpp"

namespace zerin {

namespace {

constexpr CountingServices kCountingServices{
    .LOASIZ = standin::LOASIZ,
    .LoaSiz_Wind = standin::LoaSiz_Wind,
    .LoaSiz_Ice = standin::LoaSiz_Ice,
    .LOA_2001 = standin::LOA_2001,
    .DMP_2001 = standin::DMP_2001,
    .CTR_2001 = standin::CTR_2001,
    .LOA_3002 = standin::LOA_3002,
    .ICEres_Zer = standin::ICEres_Zer,
};

} // namespace

const CountingServices& program_counting_services() {
    return kCountingServices;
}

} // namespace zerin
