#include "workarray/array_names.hpp"

#include <array>

namespace zerin {

const ArrayNameEntry kArrayNames[464] = {
    {11, "MNPEX"}, {12, "MXAFNP"}, {13, "MNELNP"}, {14, "MELNP"}, {15, "MEQN"}, {16, "NPSO"},
    {17, "MADOF"}, {18, "MNT"}, {19, "MOPTNP"}, {20, "STATUS"}, {21, "MELDIV"}, {22, "MELEX"},
    {23, "MELTYP"}, {24, "MELMAT"}, {25, "MELLOC"}, {26, "MELGEO"}, {27, "MELHIN"}, {28, "MELIMP"},
    {29, "MELSO"}, {30, "MPMNPC"}, {31, "MNPC"}, {32, "MELECC"}, {33, "MELPAS"}, {34, "MELADD"},
    {35, "MELPRS"}, {36, "MPMASS"}, {37, "MATYP"}, {38, "MEXMAT"}, {39, "MASORT"}, {40, "MEXSHP"},
    {41, "MSHPSO"}, {42, "MGETYP"}, {43, "MEXGEO"}, {44, "MGESOR"}, {45, "NBOUN"}, {46, "MTCEQ"},
    {47, "MMCEQ"}, {48, "MPMCEQ"}, {49, "MELMOD"}, {50, "MCOMB"}, {51, "MLOADI"}, {52, "MCNODI"},
    {53, "VRKSCR"}, {54, "IEXNP"}, {55, "MEXECC"}, {56, "MEXLOC"}, {57, "MEXTRA"}, {58, "MEXIMP"},
    {59, "MIMPTY"}, {60, "MIMPCT"}, {61, "NDTRAN"}, {62, "MEXLOA"}, {63, "MPAR"}, {64, "WAVMX"},
    {65, "MSHPAR"}, {66, "MBRGRP"}, {67, "MPBRDA"}, {68, "MSHEBR"}, {69, "MCHELM"}, {70, "MNENOD"},
    {71, "MDL2NL"}, {72, "MJNTDA"}, {73, "MPILEX"}, {74, "MNFNP"}, {75, "MEVENT"}, {76, "MNUNLO"},
    {77, "MMFAIL"}, {78, "MPXTRA"}, {79, "MMFOLD"}, {80, "MMFC"}, {81, "MFRACT"}, {82, "MMFCO"},
    {83, "MPESEL"}, {84, "MCYCL"}, {85, "MPELHI"}, {86, "PILREA"}, {87, "MLSPEC"}, {88, "RWDYNR"},
    {89, "MGLRES"}, {90, "ICGRES"}, {91, "TCOORD"}, {92, "MEGR"}, {93, "YLOC"}, {94, "ELHIST"},
    {95, "MPMEGR"}, {96, "ADMA"}, {97, "TMAPA"}, {98, "THAPA"}, {99, "FRACPA"}, {100, "TSHPCH"},
    {101, "WALOPR"}, {102, "ICTEXT"}, {103, "TGEPA"}, {104, "TZYB"}, {105, "TCRGEO"}, {106, "SRSJNT"},
    {107, "HAPJNT"}, {108, "ECC"}, {109, "VELINI"}, {110, "ZLOC"}, {111, "RNTRAN"}, {112, "HYDGEO"},
    {113, "MPETMP"}, {114, "CLOADI"}, {115, "DLOADI"}, {116, "GLOADI"}, {117, "TEMPI"}, {118, "TIMPCT"},
    {119, "VELNP"}, {120, "ACCNP"}, {121, "UBALNP"}, {122, "TIMPER"}, {123, "RINDEF"}, {124, "RSCPAR"},
    {125, "MSUTYP"}, {126, "TSUGEO"}, {127, "MLOADR"}, {128, "MCNODR"}, {129, "TLCOMB"}, {130, "ICEGR"},
    {131, "BRDATA"}, {132, "SHEDAT"}, {133, "CLOADT"}, {135, "TRLA"}, {136, "DINIT"}, {137, "DCUR"},
    {138, "BSO"}, {139, "DBSO"}, {140, "YSO"}, {141, "DYSO"}, {142, "CTRLOA"}, {143, "LOAHST"},
    {144, "TIMHST"}, {145, "LAMBDA"}, {146, "LAMINC"}, {147, "LAMBAC"}, {148, "MEXHST"}, {149, "TTCC"},
    {150, "MSORT"}, {151, "TROT"}, {152, "DULENG"}, {153, "DUL"}, {154, "UL"}, {155, "RWL"},
    {156, "MELSUB"}, {157, "MPSUB"}, {158, "MESHPR"}, {159, "DQL"}, {160, "QL"}, {161, "RWL2"},
    {162, "MPSUB2"}, {163, "EKH"}, {164, "RMASS"}, {165, "RELPA"}, {166, "TNMASS"}, {167, "DLOADT"},
    {168, "TEMPT"}, {169, "MATINV"}, {170, "DUPL"}, {171, "UPL"}, {172, "DYNWA"}, {173, "TDENT"},
    {174, "TIMPFO"}, {175, "DYNA"}, {176, "DYNV"}, {177, "TELSUB"}, {178, "ESKEL"}, {179, "DYNAN"},
    {180, "DU"}, {181, "U"}, {182, "DREFF"}, {183, "DR"}, {184, "DR2"}, {185, "R"}, {186, "DRNO"},
    {187, "RNO"}, {188, "REAC"}, {189, "DREAC"}, {190, "RDIINC"}, {191, "RLOINC"}, {192, "RDITRY"},
    {193, "RNOINC"}, {194, "TK"}, {195, "DUI"}, {196, "TEIVEC"}, {197, "TLSPEC"}, {198, "TEIVNO"},
    {199, "TGLRES"}, {200, "SMASS"}, {201, "XUL"}, {202, "XUS"}, {203, "XDUL1"}, {204, "XUL1"},
    {205, "XDUL2"}, {206, "XUL2"}, {207, "XDFL1"}, {208, "XFL1"}, {209, "XDFL2"}, {210, "XFL2"},
    {211, "XDQ1"}, {212, "XQ1"}, {213, "XDQ2"}, {214, "XQ2"}, {215, "XEK1"}, {216, "XEK2"}, {217, "XEKA"},
    {218, "XEKB"}, {219, "XDUPS"}, {220, "XUPS"}, {221, "XROTL"}, {222, "XROTR"}, {223, "XDEF1"},
    {224, "XDEF2"}, {225, "XBSOM"}, {226, "XDBSO"}, {227, "XYSOM"}, {228, "XDYSOM"}, {229, "XEKHM"},
    {230, "MPARNT"}, {231, "MNP2PI"}, {232, "REXTRA"}, {233, "MSCRA"}, {234, "TSCRA"}, {235, "TOTLOA"},
    {236, "TMIDU"}, {237, "TMIDPL"}, {238, "TMIDFO"}, {239, "THIRES"}, {240, "MSTRU"}, {241, "TDIAG"},
    {242, "TSSSI"}, {243, "PRESSI"}, {244, "PRESST"}, {245, "TZERRA"}, {246, "USJOIN"}, {247, "MELACT"},
    {248, "TIMELC"}, {249, "MELBUC"}, {250, "TSEADA"}, {251, "MPTAMD"}, {252, "MPEVEC"}, {253, "TAMD"},
    {254, "TDULE"}, {255, "TULE"}, {256, "TDFLE"}, {257, "TFLE"}, {258, "TDUPLE"}, {259, "TUPLE"},
    {260, "TMIDYS"}, {261, "TMIDBS"}, {262, "TSCRA2"}, {263, "CONLOA"}, {264, "DISLOA"}, {265, "SURLOA"},
    {266, "VOLMLO"}, {267, "MLOTYP"}, {268, "MSC"}, {269, "MSOL"}, {270, "TYSO"}, {271, "TDYSO"},
    {272, "TBSO"}, {273, "TDBSO"}, {274, "MELNOD"}, {275, "MEXDEP"}, {276, "TMPDEP"}, {277, "MATDEP"},
    {278, "EIGMOD"}, {279, "EIGPER"}, {280, "MELFIX"}, {281, "MEXFIX"}, {282, "TWLHYD"}, {283, "MPMPPD"},
    {284, "MPPRDI"}, {285, "PREDIS"}, {286, "MPDOFS"}, {287, "DRPDIS"}, {288, "RPDIS"}, {289, "RPVEL"},
    {290, "RPACC"}, {291, "MPMPWL"}, {292, "MPWALO"}, {293, "SKIE"}, {294, "SMIE"}, {295, "ELK"},
    {296, "ICRPRE"}, {297, "WALOTO"}, {298, "DRPD"}, {299, "WINPAR"}, {300, "MPILE"}, {301, "PILGEO"},
    {302, "PIL_DT"}, {303, "SOILDA"}, {304, "MEL2PI"}, {305, "MPQAL"}, {306, "MPDIV"}, {307, "TQAL"},
    {308, "TDIV"}, {309, "TRC"}, {310, "TNROT"}, {311, "MELINT"}, {312, "PREAC"}, {313, "TFLPRE"},
    {314, "UPRE"}, {315, "ULPRE"}, {316, "UPLPRE"}, {317, "ACMENG"}, {318, "MPDYNR"}, {319, "MDYNR"},
    {320, "MSI"}, {321, "MMMST"}, {322, "MMSLV"}, {323, "TSIKEY"}, {324, "HITFOR"}, {325, "MHITFO"},
    {326, "ICERES"}, {327, "MELRES"}, {328, "TELRES"}, {329, "MJCD"}, {330, "MPMJCD"}, {331, "MPTJPD"},
    {332, "TJPD"}, {333, "MSIREC"}, {334, "TSIREC"}, {335, "SPRDMP"}, {336, "PRELFO"}, {337, "MEVREC"},
    {338, "TEVREC"}, {339, "PFPANG"}, {340, "MPTJCR"}, {341, "TJCR"}, {342, "MSN2KN"}, {343, "ICGRUP"},
    {344, "MPMGRP"}, {345, "MMGRUP"}, {346, "MPGNOD"}, {347, "MMGNOD"}, {348, "URES"}, {349, "UMVAVG"},
    {350, "TMVAVG"}, {351, "MSWAP"}, {352, "AVGVEL"}, {353, "MPIRRW"}, {354, "ICNRES"}, {355, "MNPRES"},
    {356, "TNPRES"}, {357, "MNKEEP"}, {358, "THYDMA"}, {359, "MHYDMA"}, {360, "REACNP"}, {361, "MFATNP"},
    {362, "VRKLOA"}, {363, "VRKLC"}, {364, "CHKTMP"}, {365, "HYCOTB"}, {366, "MEXHYC"}, {367, "CUMDLO"},
    {368, "SOILSU"}, {369, "ICFILE"}, {370, "MJNGAP"}, {371, "SPRFRC"}, {372, "MSOILN"}, {373, "ELSTRA"},
    {374, "MPSTRA"}, {375, "ICLOTY"}, {376, "MNPC_0"}, {377, "MPMNPC_0"}, {378, "MELNP_0"},
    {379, "MNELNP_0"}, {380, "MELGROUT"}, {381, "MPLOADS"}, {382, "MLOANOS"}, {383, "MLOADTYP"},
    {384, "MPTLOA"}, {385, "TLOA"}, {386, "MJNTFORM"}, {387, "XDATAJNT"}, {388, "BOIMPDAT"},
    {389, "CFDSECT"}, {390, "MRISNODE"}, {391, "USERMASS"}, {392, "ELMBUOY"}, {393, "COGMASS"},
    {394, "ICERRFIL"}, {395, "MJNTOPT"}, {396, "KLV_RDIS"}, {397, "MELPART"}, {398, "MPARTINF"},
    {399, "ICPARTID"}, {400, "MIPPAR"}, {401, "MPMIPPAR"}, {402, "TIPRES"}, {403, "MPTIPRES"},
    {404, "ICIRES"}, {405, "C0DAMP"}, {406, "ELDAMP"}, {407, "MPELDAMP"}, {408, "SCIE"}, {409, "COEFFS"},
    {410, "ELMCOEFF"}, {411, "DRDAMP"}, {412, "MPWILO"}, {413, "MPMPWILO"}, {414, "WILOPR"},
    {415, "WILOTO"}, {416, "MBLADE"}, {417, "TBLADE"}, {418, "MPMBLADE"}, {419, "MPTBLADE"},
    {420, "WMILLDAT"}, {421, "MEL2BLAD"}, {422, "MPERES"}, {423, "TROT_INI"}, {424, "MELTRANS"},
    {425, "MLOCNMAS"}, {426, "MPDMPDEP"}, {427, "DAMPDEP"}, {428, "DYNVPRE"}, {429, "TKBCK"},
    {430, "TKPRE"}, {431, "PILGRDAT"}, {432, "CTRLDATA"}, {433, "MPMPICLO"}, {434, "MPICELOA"},
    {435, "TICELOAD"}, {436, "ELICEHIT"}, {437, "TICELOTO"}, {438, "TNROTMNT"}, {439, "EIGENPAR"},
    {440, "MXWAMXLO"}, {441, "MXWIMXLO"}, {442, "WINMX"}, {443, "MWELDLIN"}, {444, "MELWELD"},
    {445, "MPF2S"}, {446, "F2S"}, {447, "MPF2SDAT"}, {448, "F2SDATA"}, {449, "RHSIDE"}, {450, "MPA2S"},
    {451, "A2S"}, {452, "MELDAMP"}, {453, "MEXDAMP"}, {454, "DAMPDATA"}, {455, "MHOT"}, {456, "MPMEDC"},
    {457, "MEDC"}, {458, "MLINP"}, {459, "MNELED"}, {460, "MELED"}, {461, "TNROTBCK"}, {462, "MWLELM"},
    {463, "MPMWLELM"}, {464, "C0DMPPRE"}, {465, "ESKEL0"}, {466, "WGHTDATA"}, {467, "TMOVMASS"},
    {468, "MMOVMASS"}, {469, "MEXMAG"}, {470, "MPMAGDAT"}, {471, "TMAGDAT"}, {472, "ACCFIELD"},
    {473, "MACCF_LC"}, {474, "OCCURS"}, {475, "OCC_PACK"},
};

const std::string_view* ARRAY_NAME_LIST() {
    static const std::array<std::string_view, kArrayListLength> list = [] {
        std::array<std::string_view, kArrayListLength> l{};
        for (const auto& e : kArrayNames) l[static_cast<std::size_t>(e.number - 1)] = e.name;
        return l;
    }();
    return list.data();
}

} // namespace zerin
