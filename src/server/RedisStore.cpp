/*
 * Keeps accounts, boards, achievements and portraits in Redis. A public call takes a Lease, sends
 * one command, script or pipeline through it, and turns the reply into plain values before the
 * lease ends. Concurrent calls hold separate connections; what they share is idle_, guarded by
 * poolMutex_. The scripts answer with positional arrays, so the order of their arguments and
 * results must match the C++ that calls them.
 */
#include "server/RedisStore.h"

#include <algorithm>

namespace fm::server {
namespace {

// The Lua scripts spell out the fm:account: and fm:portrait: prefixes themselves, so a change to
// either prefix must be made there as well.
std::string AccountKey(const std::string& objectId) { return "fm:account:" + objectId; }
std::string TokenKey(const std::string& tokenHash) { return "fm:token:" + tokenHash; }
std::string BoardKey(const std::string& statistic) { return "fm:board:" + statistic; }
std::string AchievementsKey(const std::string& objectId) { return "fm:achievements:" + objectId; }
std::string PortraitKey(const std::string& portraitId) { return "fm:portrait:" + portraitId; }

// KEYS: account, board. ARGV: objectId, value, overwrite (0/1), now, burst, perSecond, maxValue.
// Answers {kind, best}: kind 0 stored, 1 kept, 2 over the cap. The cap is ScoreCap::Allowed.
constexpr const char* kSubmitScript = R"lua(
local last = tonumber(redis.call('HGET', KEYS[1], 'lastSubmit') or ARGV[4])
local value = tonumber(ARGV[2])
local now = tonumber(ARGV[4])
local elapsed = math.min(math.max(now - last, 0), 1000000000000)
local allowed = math.min(tonumber(ARGV[7]), tonumber(ARGV[5]) + math.floor(tonumber(ARGV[6]) * elapsed / 1000))
local current = redis.call('ZSCORE', KEYS[2], ARGV[1])
if value > allowed then
  return {2, tonumber(current or 0)}
end
redis.call('HSET', KEYS[1], 'lastSubmit', ARGV[4])
if ARGV[3] == '1' or not current or value > tonumber(current) then
  redis.call('ZADD', KEYS[2], value, ARGV[1])
  return {0, value}
end
return {1, tonumber(current)}
)lua";

// KEYS: account, new portrait. ARGV: objectId, type, bytes, portraitId.
constexpr const char* kPortraitScript = R"lua(
local old = redis.call('HGET', KEYS[1], 'portrait')
if old and old ~= '' and old ~= ARGV[4] then
  redis.call('DEL', 'fm:portrait:' .. old)
end
redis.call('HSET', KEYS[2], 'type', ARGV[2], 'bytes', ARGV[3], 'owner', ARGV[1])
redis.call('HSET', KEYS[1], 'portrait', ARGV[4])
return 1
)lua";

// KEYS: token. Answers {objectId, nickname, portrait}, or nil for an unknown token: one round trip
// for the step every request with a token begins with.
constexpr const char* kAccountByTokenScript = R"lua(
local id = redis.call('GET', KEYS[1])
if not id then return false end
local fields = redis.call('HMGET', 'fm:account:' .. id, 'nickname', 'portrait')
return {id, fields[1] or '', fields[2] or ''}
)lua";

// KEYS: board. ARGV: first, last (0-based, inclusive). Answers objectId, value, nickname, portrait for
// each row: the rows and their names in one round trip, read at one moment.
constexpr const char* kResultsScript = R"lua(
local rows = redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
local out = {}
for i = 1, #rows, 2 do
  local fields = redis.call('HMGET', 'fm:account:' .. rows[i], 'nickname', 'portrait')
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = fields[1] or ''
  out[#out + 1] = fields[2] or ''
end
return out
)lua";

// KEYS: board, account. ARGV: objectId. Answers {rank, value, nickname, portrait}, or nil when the
// account has no row.
constexpr const char* kEntryScript = R"lua(
local rank = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not rank then return false end
local value = redis.call('ZSCORE', KEYS[1], ARGV[1])
local fields = redis.call('HMGET', KEYS[2], 'nickname', 'portrait')
return {rank, value, fields[1] or '', fields[2] or ''}
)lua";

}  // namespace

// The lease hands its connection to the pool when it ends, so the first call after start-up can
// reuse it.
RedisStore::RedisStore(std::string host, int port) : host_(std::move(host)), port_(port) {
    Lease lease(*this);
    lease->Command({"PING"});
}

// The lock covers only the pool, not the connecting, which can wait two seconds and would hold up
// other calls. The pool has no fixed size: it grows to as many connections as were ever leased at
// once.
RedisStore::Lease::Lease(RedisStore& store) : store_(store) {
    {
        std::lock_guard lock(store_.poolMutex_);
        if (!store_.idle_.empty()) {
            connection_ = std::move(store_.idle_.back());
            store_.idle_.pop_back();
        }
    }
    if (!connection_) connection_ = std::make_unique<RedisConnection>(store_.host_, store_.port_);
}

// connection_ is set whenever this runs, since a constructor that throws leaves no lease to
// destroy. Connections out on other leases are untouched by the clear and are judged when they
// come back.
RedisStore::Lease::~Lease() {
    std::lock_guard lock(store_.poolMutex_);
    // One broken connection means Redis went away: the idle ones are as stale, so all reconnect.
    if (connection_->Broken()) store_.idle_.clear();
    else store_.idle_.push_back(std::move(connection_));
}

// MULTI and EXEC make the account and its token appear together, so no reader finds a token whose
// account is not there yet. Setting lastSubmit to the creation time starts the score cap's clock,
// so a first submission is measured from then.
void RedisStore::CreateAccount(const std::string& objectId, const std::string& tokenHash, std::int64_t nowMs) {
    Lease lease(*this);
    std::string now = std::to_string(nowMs);
    lease->Pipeline({{"MULTI"},
                     {"HSET", AccountKey(objectId), "nickname", "", "portrait", "", "created", now, "lastSubmit", now},
                     {"SET", TokenKey(tokenHash), objectId},
                     {"EXEC"}});
}

std::optional<Account> RedisStore::FindAccountByTokenHash(const std::string& tokenHash) {
    Lease lease(*this);
    RedisReply reply = lease->Command({"EVAL", kAccountByTokenScript, "1", TokenKey(tokenHash)});
    if (ReplyIsNil(reply.get())) return std::nullopt;
    // The shape is checked before elements are indexed, as a shorter array would be read past its
    // end.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3) throw StoreError("redis: unexpected account reply");
    return Account{ReplyText(reply->element[0]), ReplyText(reply->element[1]), ReplyText(reply->element[2])};
}

void RedisStore::SetNickname(const std::string& objectId, const std::string& nickname) {
    Lease lease(*this);
    lease->Command({"HSET", AccountKey(objectId), "nickname", nickname});
}

// With burst 1000, perSecond 50 and a last submission 20,000 ms ago, the script allows 1000 + 50 *
// 20000 / 1000 = 2000. A value of 2500 is over the cap and leaves lastSubmit alone, so the
// allowance goes on growing. If the best is 1500, 1800 is stored, while 1200 without overwrite is
// kept out and 1500 answered; both of these move lastSubmit, so even a score that changes nothing
// restarts the clock.
SubmitOutcome RedisStore::Submit(const ScoreSubmission& s) {
    Lease lease(*this);
    // The "2" tells Redis that the next two arguments are KEYS; the rest become ARGV[1] to ARGV[7]
    // in this order.
    RedisReply reply = lease->Command({"EVAL", kSubmitScript, "2", AccountKey(s.objectId), BoardKey(s.statistic),
                                       s.objectId, std::to_string(s.value), s.overwrite ? "1" : "0",
                                       std::to_string(s.nowMs), std::to_string(s.cap.burst),
                                       std::to_string(s.cap.perSecond), std::to_string(ScoreCap::kMaxValue)});
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) throw StoreError("redis: unexpected submit reply");
    // Indexed by the script's kind number, so the order here must stay 0 stored, 1 kept, 2 over
    // the cap.
    static constexpr SubmitOutcome::Kind kKinds[] = {SubmitOutcome::Kind::Stored, SubmitOutcome::Kind::Kept,
                                                     SubmitOutcome::Kind::OverCap};
    long long kind = ReplyInteger(reply->element[0]);
    if (kind < 0 || kind > 2) throw StoreError("redis: unexpected submit reply");
    return {kKinds[kind], ReplyInteger(reply->element[1])};
}

// The script wants an inclusive last index: skip 20 and limit 10 ask for rows 20 to 29. The limit
// must be at least 1, because Redis counts a negative index from the end of the board. A skip past
// the last row gives an empty list.
std::vector<BoardEntry> RedisStore::Results(const std::string& statistic, std::int64_t skip, std::int64_t limit) {
    Lease lease(*this);
    RedisReply rows = lease->Command({"EVAL", kResultsScript, "1", BoardKey(statistic), std::to_string(skip),
                                      std::to_string(skip + limit - 1)});
    if (rows->type != REDIS_REPLY_ARRAY || rows->elements % 4 != 0) throw StoreError("redis: unexpected board reply");
    std::vector<BoardEntry> entries;
    for (std::size_t i = 0; i < rows->elements; i += 4) {
        // The rank is skip plus the rows already added: with skip 20, the row at i = 4 gets 21.
        // The script sends the value second, but the entry takes it last.
        entries.push_back({skip + static_cast<std::int64_t>(entries.size()), ReplyText(rows->element[i]),
                           ReplyText(rows->element[i + 2]), ReplyText(rows->element[i + 3]),
                           ReplyInteger(rows->element[i + 1])});
    }
    return entries;
}

// Ranks count from 0 at the highest value, as in Results, so both give an account the same rank on
// an unchanged board.
std::optional<BoardEntry> RedisStore::EntryOf(const std::string& statistic, const std::string& objectId) {
    Lease lease(*this);
    RedisReply row = lease->Command({"EVAL", kEntryScript, "2", BoardKey(statistic), AccountKey(objectId), objectId});
    if (ReplyIsNil(row.get())) return std::nullopt;
    if (row->type != REDIS_REPLY_ARRAY || row->elements != 4) throw StoreError("redis: unexpected rank reply");
    return BoardEntry{ReplyInteger(row->element[0]), objectId, ReplyText(row->element[2]), ReplyText(row->element[3]),
                      ReplyInteger(row->element[1])};
}

bool RedisStore::Reach(const std::string& objectId, const std::string& achievementId, std::int64_t nowMs) {
    Lease lease(*this);
    // HSETNX answers 1 only when it adds the field, so a repeat returns false and the first time
    // reached is kept.
    return ReplyInteger(lease->Command({"HSETNX", AchievementsKey(objectId), achievementId, std::to_string(nowMs)}).get()) == 1;
}

std::vector<ReachedAchievement> RedisStore::Achievements(const std::string& objectId) {
    Lease lease(*this);
    RedisReply all = lease->Command({"HGETALL", AchievementsKey(objectId)});
    std::vector<ReachedAchievement> reached;
    // HGETALL answers ids and times alternately, in no useful order, hence the step of two and the
    // sort by id. An account without achievements gives an empty list.
    for (std::size_t i = 0; i + 1 < all->elements; i += 2)
        reached.push_back({ReplyText(all->element[i]), ReplyInteger(all->element[i + 1])});
    std::sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return reached;
}

// The script also deletes the portrait the account had before, unless it has the same id, so
// replaced images do not pile up.
void RedisStore::SetPortrait(const std::string& objectId, const std::string& portraitId, const Portrait& portrait) {
    Lease lease(*this);
    lease->Command({"EVAL", kPortraitScript, "2", AccountKey(objectId), PortraitKey(portraitId), objectId,
                    portrait.contentType, portrait.bytes, portraitId});
}

std::optional<Portrait> RedisStore::FindPortrait(const std::string& portraitId) {
    Lease lease(*this);
    RedisReply fields = lease->Command({"HMGET", PortraitKey(portraitId), "type", "bytes"});
    // HMGET answers an array even when the key is missing, with nil for each field, so the test is
    // on the type and not on the whole reply.
    if (ReplyIsNil(fields->element[0])) return std::nullopt;
    return Portrait{ReplyText(fields->element[0]), ReplyText(fields->element[1])};
}

}  // namespace fm::server
