/*
 * Keeps accounts, boards, achievements and portrait names in Redis, with most operations done as
 * one Lua script in one round trip. A public method passes its arguments to RedisStore::Gated,
 * which puts the caller's address, token and limits in front, runs the script on a leased
 * connection and turns a refusal into Refused. The method then reads the answer by position, so
 * the order of values in a script and in its C++ method must change together. Connections come
 * from a pool guarded by poolMutex_, and a Lease holds one for the length of a call. SetPortrait,
 * CheckReady and the two moves of older data use a Lease without the gate.
 */
#include "server/RedisStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm::server {
namespace {

// Every gated script starts with this. ARGV: 1 address, 2 token hash ("" for none), 3 need (0 the
// address only, 1 a token if one is given, 2 a token), 4 now (ms), 5-8 the address's and the
// account's rate and burst. The script's own arguments start at ARGV[9]. It leaves `id` (the
// account, or false) and `now`, or returns {'!', 'rate', wait ms} / {'!', 'token'}.
// The buckets hold thousandths of a request, so the arithmetic stays in integers as in RateLimiter.
constexpr const char* kGate = R"lua(
local function take(key, rate, burst, now)
  if rate <= 0 then return 0 end
  local full = burst * 1000
  local tokens, updated = full, now
  local state = redis.call('GET', key)
  if state then
    local sep = string.find(state, ':', 1, true)
    tokens = tonumber(string.sub(state, 1, sep - 1))
    updated = tonumber(string.sub(state, sep + 1))
  end
  tokens = math.min(full, tokens + math.max(0, now - updated) * rate)
  if tokens < 1000 then return math.ceil((1000 - tokens) / rate - 1e-6) end
  redis.call('SET', key, string.format('%d:%d', math.floor(tokens - 1000), math.max(updated, now)),
             'PX', math.ceil(full / rate) + 1000)
  return 0
end
local now = tonumber(ARGV[4])
local wait = take('fm:rate:address:' .. ARGV[1], tonumber(ARGV[5]), tonumber(ARGV[6]), now)
if wait > 0 then return {'!', 'rate', wait} end
local id = false
if ARGV[3] ~= '0' and ARGV[2] ~= '' then
  id = redis.call('GET', 'fm:token:' .. ARGV[2])
  if not id then return {'!', 'token', 0} end
  wait = take('fm:rate:account:' .. id, tonumber(ARGV[7]), tonumber(ARGV[8]), now)
  if wait > 0 then return {'!', 'rate', wait} end
elseif ARGV[3] == '2' then
  return {'!', 'token', 0}
end
local function profile(of)
  local p = redis.call('HMGET', 'fm:profiles', of .. ':n', of .. ':p')
  return p[1] or '', p[2] or ''
end
)lua";

// Gate and body become one chunk, so the body can use the gate's locals: id, now, wait, take and
// profile. A rate per second times milliseconds gives thousandths of a request: with rate 2, burst
// 5 and state "400:1000", a call at 1200 has 400 + 200 * 2 = 800, under the 1000 one request
// costs, so it must wait (1000 - 800) / 2 = 100 ms. A refused take stores nothing. The address
// pays before the token is looked up, so requests with unknown tokens count too.
RedisScript Gated(const char* body) { return RedisScript(std::string(kGate) + body); }

// The body does nothing because charging the address's bucket in the gate is the whole job.
const RedisScript kAdmit = Gated("return {'ok'}");

// Needs a call with need 2: otherwise id may be false, and profile cannot build its field names
// from that.
const RedisScript kAuthenticate = Gated(R"lua(
local nickname, portrait = profile(id)
return {'ok', id, nickname, portrait}
)lua");

// ARGV 9, 10: the address's account rate and burst; 11 objectId; 12 token hash.
const RedisScript kCreateAccount = Gated(R"lua(
wait = take('fm:rate:new-accounts:' .. ARGV[1], tonumber(ARGV[9]), tonumber(ARGV[10]), now)
if wait > 0 then return {'!', 'rate', wait} end
redis.call('HSET', 'fm:account:' .. ARGV[11], 'created', ARGV[4], 'lastSubmit', ARGV[4])
redis.call('SET', 'fm:token:' .. ARGV[12], ARGV[11])
return {'ok'}
)lua");

// ARGV 9: the nickname.
const RedisScript kSetNickname = Gated(R"lua(
redis.call('HSET', 'fm:profiles', id .. ':n', ARGV[9])
local nickname, portrait = profile(id)
return {'ok', id, nickname, portrait}
)lua");

// ARGV 9 statistic, 10 value, 11 overwrite (0/1), 12 burst, 13 perSecond, 14 maxValue. Answers
// {kind, best}: kind 0 stored, 1 kept, 2 over the cap. The cap is ScoreCap::Allowed.
const RedisScript kSubmit = Gated(R"lua(
local board = 'fm:board:' .. ARGV[9]
local value = tonumber(ARGV[10])
local current = redis.call('ZSCORE', board, id)
current = current and tonumber(current)
local rise = (not current) or value > current
if current and (value == current or (not rise and ARGV[11] ~= '1')) then return {'ok', 1, current} end
local account = 'fm:account:' .. id
if rise then
  local last = tonumber(redis.call('HGET', account, 'lastSubmit') or ARGV[4])
  local elapsed = math.min(math.max(now - last, 0), 1000000000000)
  local allowed = math.min(tonumber(ARGV[14]), (current or 0) + tonumber(ARGV[12]) + math.floor(tonumber(ARGV[13]) * elapsed / 1000))
  if value > allowed then return {'ok', 2, current or 0} end
  redis.call('HSET', account, 'lastSubmit', ARGV[4])
end
redis.call('ZADD', board, value, id)
return {'ok', 0, value}
)lua");

// ARGV 9 statistic, 10 value, 11 overwrite, 12 burst, 13 perSecond, 14 maxValue, 15 version, 16 upload
// digest, 17 the new submission's id, 18 the compressed replay ("" none). Answers {kind, best, id, state}:
// kind 0 queued, 1 kept, 2 over the cap, 3 no replay. The keep and cap rules are kSubmit's, against the
// verified board; the job goes onto the stream the verifiers read (VerifyQueue.h).
const RedisScript kSubmitWithReplay = Gated(R"lua(
local board = 'fm:board:' .. ARGV[9]
local value = tonumber(ARGV[10])
local current = redis.call('ZSCORE', board, id)
current = current and tonumber(current)
if ARGV[18] == '' then return {'ok', 3, current or 0, '', ''} end
local upload = 'fm:upload:' .. id .. ':' .. ARGV[9] .. ':' .. ARGV[16]
local earlier = redis.call('GET', upload)
if earlier then
  return {'ok', 0, current or 0, earlier, redis.call('HGET', 'fm:sub:' .. earlier, 'state') or 'pending'}
end
local rise = (not current) or value > current
if current and (value == current or (not rise and ARGV[11] ~= '1')) then return {'ok', 1, current, '', ''} end
local account = 'fm:account:' .. id
if rise then
  local last = tonumber(redis.call('HGET', account, 'lastSubmit') or ARGV[4])
  local elapsed = math.min(math.max(now - last, 0), 1000000000000)
  local allowed = math.min(tonumber(ARGV[14]), (current or 0) + tonumber(ARGV[12]) + math.floor(tonumber(ARGV[13]) * elapsed / 1000))
  if value > allowed then return {'ok', 2, current or 0, '', ''} end
  redis.call('HSET', account, 'lastSubmit', ARGV[4])
end
local sub = ARGV[17]
redis.call('HSET', 'fm:sub:' .. sub, 'statistic', ARGV[9], 'account', id, 'value', ARGV[10], 'overwrite', ARGV[11],
           'version', ARGV[15], 'state', 'pending', 'reason', '', 'created', ARGV[4])
redis.call('SET', 'fm:replay:' .. sub, ARGV[18])
redis.call('SET', upload, sub)
redis.call('ZADD', 'fm:pending:' .. ARGV[9] .. ':' .. id, value, sub)
redis.call('XADD', 'fm:verify:jobs', '*', 'id', sub)
return {'ok', 0, current or 0, sub, 'pending'}
)lua");

// ARGV 9 statistic, 10 first, 11 last (0-based, inclusive). Answers objectId, value, nickname,
// portrait for each row: one read of the board and one of its rows' profiles.
const RedisScript kResults = Gated(R"lua(
local rows = redis.call('ZREVRANGE', 'fm:board:' .. ARGV[9], ARGV[10], ARGV[11], 'WITHSCORES')
-- The caller's best still being checked, when it is above the verified one ('' none).
local pending = ''
if id then
  local top = redis.call('ZREVRANGE', 'fm:pending:' .. ARGV[9] .. ':' .. id, 0, 0, 'WITHSCORES')
  local verified = tonumber(redis.call('ZSCORE', 'fm:board:' .. ARGV[9], id) or '-1')
  if #top == 2 and tonumber(top[2]) > verified then pending = top[2] end
end
local out = {'ok', pending}
if #rows == 0 then return out end
local fields = {}
for i = 1, #rows, 2 do
  fields[#fields + 1] = rows[i] .. ':n'
  fields[#fields + 1] = rows[i] .. ':p'
end
local profiles = redis.call('HMGET', 'fm:profiles', unpack(fields))
for i = 1, #rows, 2 do
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = profiles[i] or ''
  out[#out + 1] = profiles[i + 1] or ''
end
return out
)lua");

// ARGV 9 statistic. Answers {rank, value, nickname, portrait, objectId}, or just 'ok' when there is no row.
const RedisScript kEntry = Gated(R"lua(
local board = 'fm:board:' .. ARGV[9]
local rank = redis.call('ZREVRANK', board, id)
if not rank then return {'ok'} end
local nickname, portrait = profile(id)
return {'ok', rank, redis.call('ZSCORE', board, id), nickname, portrait, id}
)lua");

// ARGV 9 achievement id. Answers 1 when reached now.
const RedisScript kReach = Gated(R"lua(
return {'ok', redis.call('HSETNX', 'fm:achievements:' .. id, ARGV[9], ARGV[4])}
)lua");

// HGETALL gives a flat list of id, time, id, time; with 'ok' put in front, the pairs start at
// index 1.
const RedisScript kAchievements = Gated(R"lua(
local out = redis.call('HGETALL', 'fm:achievements:' .. id)
table.insert(out, 1, 'ok')
return out
)lua");

// ARGV 1 objectId, 2 portrait file. Answers the file the account had.
const RedisScript kSetPortrait(R"lua(
local old = redis.call('HGET', 'fm:profiles', ARGV[1] .. ':p') or ''
redis.call('HSET', 'fm:profiles', ARGV[1] .. ':p', ARGV[2])
return old
)lua");

// std::to_string would cut small rates to six decimals: one request an hour, 0.000277..., would
// become 0.000278.
std::string Number(double value) { return fmt::format("{}", value); }  // as exact as the double

// Collects the matching keys before the caller changes anything. SCAN works in pages and does not
// block Redis for the whole key space as KEYS would, but it may list a key more than once.
std::vector<std::string> ScanKeys(RedisConnection& connection, const std::string& pattern) {
    std::vector<std::string> keys;
    std::string cursor = "0";
    do {
        RedisReply page = connection.Command({"SCAN", cursor, "MATCH", pattern, "COUNT", "1000"});
        cursor = ReplyText(page->element[0]);
        for (std::size_t i = 0; i < page->element[1]->elements; ++i) keys.push_back(ReplyText(page->element[1]->element[i]));
    } while (cursor != "0");
    return keys;
}

}  // namespace

RedisStore::RedisStore(const StoreAddress& address) : primary_(address) {
    // Fails at construction when no primary can be reached. This lease is still held while
    // MoveProfiles takes its own, so a second connection is opened, and both end up in the pool.
    Lease lease(*this);
    lease->Command({"PING"});
    MoveProfiles();
}

RedisStore::Lease::Lease(RedisStore& store) : store_(store) {
    {
        // The lock covers only the look into the pool. Connecting happens after it is released, so
        // a slow connect does not hold up other threads that want an idle connection. If Connect
        // throws, the Lease never existed, its destructor does not run and nothing goes back to
        // the pool.
        std::lock_guard lock(store_.poolMutex_);
        if (!store_.idle_.empty()) {
            connection_ = std::move(store_.idle_.back());
            store_.idle_.pop_back();
        }
    }
    if (!connection_) connection_ = store_.primary_.Connect();
}

RedisStore::Lease::~Lease() {
    // Runs on exceptions as well, so a refused request still gives its connection back. Only idle
    // connections are dropped with a broken one; those leased elsewhere are judged by their own
    // Broken when they return.
    std::lock_guard lock(store_.poolMutex_);
    // One broken connection means Redis went away or changed roles: the idle ones are as stale, so
    // all reconnect (to whatever is primary then).
    if (connection_->Broken()) store_.idle_.clear();
    else store_.idle_.push_back(std::move(connection_));
}

// Runs a script behind the gate and returns its answer with 'ok' still at element 0, so results
// start at element 1. With need 1 a missing token is allowed and id stays false, but an unknown
// token is refused; with need 2 both are refused.
RedisReply RedisStore::Gated(const RedisScript& script, const Caller& caller, int need, std::vector<std::string> args,
                             Writes writes) {
    // These eight values are ARGV[1] to ARGV[8] of the gate, in that order; the script's own
    // arguments follow from ARGV[9]. With need 0 the token is left out even if the caller sent
    // one.
    std::vector<std::string> all{caller.address,
                                 need > 0 && caller.tokenHash ? *caller.tokenHash : "",
                                 std::to_string(need),
                                 std::to_string(caller.nowMs),
                                 Number(caller.limits.address.perSecond),
                                 Number(caller.limits.address.burst),
                                 Number(caller.limits.account.perSecond),
                                 Number(caller.limits.account.burst)};
    all.insert(all.end(), std::make_move_iterator(args.begin()), std::make_move_iterator(args.end()));
    Lease lease(*this);
    // Scripts run with Writes::None still write rate buckets, but those are not waited for: a
    // bucket lost in a failover merely starts full again.
    int replicas = writes == Writes::Kept ? primary_.waitReplicas() : 0;
    RedisReply reply = lease->Script(script, all, replicas, RedisPrimary::kWaitMs);
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) throw StoreError("redis: unexpected script reply");
    if (ReplyText(reply->element[0]) == "!") {
        // {'!', 'rate', 250} becomes RateLimited with a wait of 250 ms, while {'!', 'token', 0}
        // becomes Unauthorized with no wait.
        bool rate = reply->elements > 1 && ReplyText(reply->element[1]) == "rate";
        std::int64_t wait = rate && reply->elements > 2 ? ReplyInteger(reply->element[2]) : 0;
        throw Refused(rate ? Refused::Kind::RateLimited : Refused::Kind::Unauthorized, wait);
    }
    return reply;
}

void RedisStore::Admit(const Caller& caller) { Gated(kAdmit, caller, 0, {}, Writes::None); }

Account RedisStore::Authenticate(const Caller& caller) {
    RedisReply r = Gated(kAuthenticate, caller, 2, {}, Writes::None);
    // 'ok', objectId, nickname, portrait; a nickname or portrait that was never set comes back as
    // "".
    if (r->elements != 4) throw StoreError("redis: unexpected account reply");
    return Account{ReplyText(r->element[1]), ReplyText(r->element[2]), ReplyText(r->element[3])};
}

Account RedisStore::CreateAccount(const Caller& caller, const std::string& objectId, const std::string& tokenHash) {
    // Need 0, as the caller has no account yet. The address pays twice, once from its ordinary
    // bucket and once from the one for new accounts, and the account is written only if both allow
    // it.
    Gated(kCreateAccount, caller, 0,
          {Number(caller.limits.accountCreation.perSecond), Number(caller.limits.accountCreation.burst), objectId, tokenHash},
          Writes::Kept);
    // The script answers just 'ok', so the account is built here; a new one has neither nickname
    // nor portrait.
    return Account{objectId, "", ""};
}

Account RedisStore::SetNickname(const Caller& caller, const std::string& nickname) {
    // The script reads the profile back after writing, so the returned account carries its current
    // portrait as well.
    RedisReply r = Gated(kSetNickname, caller, 2, {nickname}, Writes::Kept);
    if (r->elements != 4) throw StoreError("redis: unexpected account reply");
    return Account{ReplyText(r->element[1]), ReplyText(r->element[2]), ReplyText(r->element[3])};
}

// Stores a score if it beats the current one, or differs from it with overwrite set, and a rise
// must stay under the cap. With a best of 1000, burst 500, 10 a second and 30 s since the last
// accepted rise, the cap is 1000 + 500 + 300 = 1800: 1800 is stored, 1900 is answered as over the
// cap. A rise that is refused leaves lastSubmit alone, so the allowance keeps growing. An
// overwrite with a lower value skips the cap.
SubmitOutcome RedisStore::Submit(const Caller& caller, const ScoreSubmission& s) {
    RedisReply r = Gated(kSubmit, caller, 2,
                         {s.statistic, std::to_string(s.value), s.overwrite ? "1" : "0", std::to_string(s.cap.burst),
                          std::to_string(s.cap.perSecond), std::to_string(ScoreCap::kMaxValue)},
                         Writes::Kept);
    if (r->elements != 3) throw StoreError("redis: unexpected submit reply");
    // The position in this array is the number the script answers, so the two must stay in the
    // same order; the range check below guards the index.
    static constexpr SubmitOutcome::Kind kKinds[] = {SubmitOutcome::Kind::Stored, SubmitOutcome::Kind::Kept,
                                                     SubmitOutcome::Kind::OverCap};
    long long kind = ReplyInteger(r->element[1]);
    if (kind < 0 || kind > 2) throw StoreError("redis: unexpected submit reply");
    return {kKinds[kind], ReplyInteger(r->element[2])};
}

// Queues a score for checking and leaves the board as it is, so the best it returns is still the
// verified one. Without a replay the answer is NoReplay before anything else is looked at. The
// same digest sent again by the same account for the same statistic returns the earlier
// submission's id and state, with no second job and no new cap check, so a client may repeat an
// upload whose answer it lost. For a new upload, lastSubmit already moves when a rise is queued.
ReplaySubmitOutcome RedisStore::SubmitWithReplay(const Caller& caller, const ReplaySubmission& s) {
    RedisReply r = Gated(kSubmitWithReplay, caller, 2,
                         {s.statistic, std::to_string(s.value), s.overwrite ? "1" : "0", std::to_string(s.cap.burst),
                          std::to_string(s.cap.perSecond), std::to_string(ScoreCap::kMaxValue), s.version, s.uploadDigest,
                          s.submissionId, s.replay},
                         Writes::Kept);
    if (r->elements != 5) throw StoreError("redis: unexpected submit reply");
    static constexpr ReplaySubmitOutcome::Kind kKinds[] = {ReplaySubmitOutcome::Kind::Queued, ReplaySubmitOutcome::Kind::Kept,
                                                           ReplaySubmitOutcome::Kind::OverCap, ReplaySubmitOutcome::Kind::NoReplay};
    long long kind = ReplyInteger(r->element[1]);
    if (kind < 0 || kind > 3) throw StoreError("redis: unexpected submit reply");
    return {kKinds[kind], ReplyInteger(r->element[2]), ReplyText(r->element[3]), ReplyText(r->element[4])};
}

std::vector<BoardEntry> RedisStore::Results(const Caller& caller, const std::string& statistic, std::int64_t skip,
                                            std::int64_t limit, std::optional<std::int64_t>* ownPending) {
    // ZREVRANGE includes its last index: skip 20 and limit 10 ask for 20 to 29. The limit has to
    // be 1 or more, since Redis reads an end of -1 as the last row.
    RedisReply r = Gated(kResults, caller, 1, {statistic, std::to_string(skip), std::to_string(skip + limit - 1)},
                         Writes::None);
    // 'ok' and the pending value come first, then four values per row, so ten rows make 42
    // elements.
    if (r->elements < 2 || (r->elements - 2) % 4 != 0) throw StoreError("redis: unexpected board reply");
    // *ownPending is written only when the caller has a score in checking above the verified one;
    // otherwise it keeps what it held, so the caller must pass it in empty.
    if (std::string pending = ReplyText(r->element[1]); ownPending && !pending.empty()) *ownPending = std::stoll(pending);
    std::vector<BoardEntry> entries;
    for (std::size_t i = 2; i < r->elements; i += 4) {
        // The rank is 0-based and counted from skip, as the script sends none: the third row of a
        // page with skip 20 has rank 22. The script puts the value right after the id, hence the
        // changed order of the indexes.
        entries.push_back({skip + static_cast<std::int64_t>(entries.size()), ReplyText(r->element[i]),
                           ReplyText(r->element[i + 2]), ReplyText(r->element[i + 3]), ReplyInteger(r->element[i + 1])});
    }
    return entries;
}

std::optional<BoardEntry> RedisStore::EntryOf(const Caller& caller, const std::string& statistic) {
    RedisReply r = Gated(kEntry, caller, 2, {statistic}, Writes::None);
    // A lone 'ok' means the account has no row on this board, which is an ordinary answer and not
    // an error.
    if (r->elements == 1) return std::nullopt;
    if (r->elements != 6) throw StoreError("redis: unexpected rank reply");
    return BoardEntry{ReplyInteger(r->element[1]), ReplyText(r->element[5]), ReplyText(r->element[3]),
                      ReplyText(r->element[4]), ReplyInteger(r->element[2])};
}

bool RedisStore::Reach(const Caller& caller, const std::string& achievementId) {
    // HSETNX answers 1 only when the achievement was not there yet, so a repeat returns false and
    // the first time stays recorded.
    return ReplyInteger(Gated(kReach, caller, 2, {achievementId}, Writes::Kept)->element[1]) == 1;
}

std::vector<ReachedAchievement> RedisStore::Achievements(const Caller& caller) {
    RedisReply all = Gated(kAchievements, caller, 2, {}, Writes::None);
    std::vector<ReachedAchievement> reached;
    for (std::size_t i = 1; i + 1 < all->elements; i += 2)
        reached.push_back({ReplyText(all->element[i]), ReplyInteger(all->element[i + 1])});
    // Redis promises no order for the fields of a hash, so sorting by id keeps the answer the same
    // from call to call.
    std::sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return reached;
}

// Checks neither token nor rate, so the caller must have authenticated the account first, as the
// upload route does. Reading the old name and writing the new one in one script means that two
// uploads at once each get back the picture they replaced, and none is handed out twice for
// removal.
std::string RedisStore::SetPortrait(const std::string& objectId, const std::string& portraitId) {
    Lease lease(*this);
    return ReplyText(lease->Script(kSetPortrait, {objectId, portraitId}, primary_.waitReplicas(), RedisPrimary::kWaitMs).get());
}

void RedisStore::CheckReady() {
    Lease lease(*this);
    lease->Command({"PING"});
    if (primary_.waitReplicas() > 0) {
        // Writes wait for replicas: without enough of them connected, none could be answered.
        RedisReply info = lease->Command({"INFO", "replication"});
        std::string text = ReplyText(info.get());
        auto at = text.find("connected_slaves:");
        // 17 is the length of "connected_slaves:", so atoi starts at the number and stops at the
        // line end. A missing field counts as no replicas.
        int connected = at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 17);
        if (connected < primary_.waitReplicas())
            throw StoreError("redis: " + std::to_string(connected) + " replicas connected, writes need " +
                             std::to_string(primary_.waitReplicas()));
    }
}

void RedisStore::MoveProfiles() {
    Lease lease(*this);
    // The marker is set only after the whole loop, so a run that was cut short starts over at the
    // next construction. Repeating it does no harm, as an account already moved has no old fields
    // left to copy.
    if (ReplyText(lease->Command({"GET", "fm:schema"}).get()) == "2") return;
    // Older servers kept the nickname and the portrait in each account's hash; a board page then
    // needed a read per row.
    for (const auto& key : ScanKeys(*lease.operator->(), "fm:account:*")) {
        std::string id = key.substr(std::string("fm:account:").size());
        RedisReply old = lease->Command({"HMGET", key, "nickname", "portrait"});
        std::vector<std::vector<std::string>> commands;
        // HSETNX leaves a nickname already in fm:profiles alone, so an older value cannot replace
        // a newer one. A missing field reads as "" and is not copied.
        if (!ReplyText(old->element[0]).empty()) commands.push_back({"HSETNX", "fm:profiles", id + ":n", ReplyText(old->element[0])});
        if (!ReplyText(old->element[1]).empty()) commands.push_back({"HSETNX", "fm:profiles", id + ":p", ReplyText(old->element[1])});
        // Queued after the copies, since Redis runs a connection's commands in order and the old
        // fields must be there until their values are written.
        commands.push_back({"HDEL", key, "nickname", "portrait"});
        lease->Pipeline(commands);
    }
    lease->Command({"SET", "fm:schema", "2"});
}

// Hands each picture stored in Redis to save, which returns the name of its file, and counts the
// records handled, including pictures their account no longer shows.
int RedisStore::MoveStoredPortraits(const SavePortrait& save) {
    Lease lease(*this);
    int moved = 0;
    for (const auto& key : ScanKeys(*lease.operator->(), "fm:portrait:*")) {
        std::string oldId = key.substr(std::string("fm:portrait:").size());
        RedisReply stored = lease->Command({"HMGET", key, "type", "bytes", "owner"});
        std::string owner = ReplyText(stored->element[2]);
        // The picture is saved before the script below repoints the account and deletes the
        // record. If save throws, the record is still in Redis for a later run.
        std::string file = save(owner, ReplyText(stored->element[0]), ReplyText(stored->element[1]));
        // The account moves to the file only if it still shows this picture.
        static const RedisScript kRepoint(R"lua(
if redis.call('HGET', 'fm:profiles', ARGV[1] .. ':p') == ARGV[2] then
  redis.call('HSET', 'fm:profiles', ARGV[1] .. ':p', ARGV[3])
end
redis.call('DEL', KEYS[1])
return 1
)lua");
        // The "1" makes the record's key KEYS[1]; owner, old id and new file name follow as
        // ARGV[1] to ARGV[3]. The comparison and the change happen in one script, so a portrait
        // the account sets meanwhile is not overwritten.
        lease->Command({"EVAL", kRepoint.text, "1", key, owner, oldId, file});
        ++moved;
    }
    return moved;
}

}  // namespace fm::server
