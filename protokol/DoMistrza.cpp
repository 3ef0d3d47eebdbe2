#include "protokol/DoMistrza.h"

#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "rules/Mistrz.h"

namespace protocol {

void ToMaster(Mistrz& master, int seat, char code, std::string_view payload)
{
    switch (code) {
    case Move: master.Propose(seat, DecodeMove(payload).value_or(MoveMessage{})); break;
    case Accept: master.Answer(seat, true); break;
    case Refuse: master.Answer(seat, false); break;
    case Exchange:
        if (const auto letters = DecodeExchange(payload))
            master.Exchange(seat, *letters);
        break;
    case Pass: master.Pass(seat); break;
    case RackEmpty: master.RackEmpty(seat); break;
    case ShowLastMove: master.LastMoveAsked(seat); break;
    default: break;
    }
}

} // namespace protocol
