/*
 * Takes replay verification jobs off a Redis stream and settles each with one script, so a
 * submission once verified or rejected keeps that verdict however often it is delivered. Take
 * first claims an entry left unacknowledged too long, then waits for a new one, and Load fills the
 * job from the submission's hash and replay. Record needs the handle Load put in the job, since
 * that is the entry it acknowledges and deletes. Unverifiable submissions keep their replay and
 * stay parked until Requeue puts them back on the stream.
 */
#include "server/RedisVerifyQueue.h"

#include <algorithm>

#include "server/Store.h"

namespace fm::server {
namespace {

// The scripts below spell both names out as literals, so a change here must be made there too.
constexpr const char* kStream = "fm:verify:jobs";
constexpr const char* kGroup = "verifiers";

// ARGV 1 submission, 2 kind, 3 reason, 4 fingerprint, 5 now, 6 stream entry. Answers {kind, reason}: the
// verdict that stands.
const RedisScript kRecord(R"lua(
local sub = 'fm:sub:' .. ARGV[1]
local state = redis.call('HGET', sub, 'state')
local function finish()
  redis.call('XACK', 'fm:verify:jobs', 'verifiers', ARGV[6])
  redis.call('XDEL', 'fm:verify:jobs', ARGV[6])
end
if (not state) or state == 'verified' or state == 'rejected' then
  finish()
  return {state or 'rejected', redis.call('HGET', sub, 'reason') or 'damaged'}
end
local kind, reason = ARGV[2], ARGV[3]
local h = redis.call('HMGET', sub, 'account', 'statistic', 'value', 'overwrite', 'version')
if kind == 'verified' then
  local owner = redis.call('HGET', 'fm:games', ARGV[4])
  if owner and owner ~= ARGV[1] then
    kind, reason = 'rejected', 'already_used'
  else
    redis.call('HSET', 'fm:games', ARGV[4], ARGV[1])
    local board = 'fm:board:' .. h[2]
    local current = redis.call('ZSCORE', board, h[1])
    local value = tonumber(h[3])
    if (not current) or value > tonumber(current) or (h[4] == '1' and value ~= tonumber(current)) then
      redis.call('ZADD', board, value, h[1])
    end
  end
end
redis.call('HSET', sub, 'state', kind, 'reason', reason, 'decided', ARGV[5])
if kind == 'unverifiable' then
  redis.call('SADD', 'fm:parked:' .. h[5], ARGV[1])
else
  redis.call('DEL', 'fm:replay:' .. ARGV[1])
  redis.call('ZREM', 'fm:pending:' .. h[2] .. ':' .. h[1], ARGV[1])
end
finish()
return {kind, reason}
)lua");

// ARGV 1 version. Answers how many went back onto the stream.
const RedisScript kRequeue(R"lua(
local parked = 'fm:parked:' .. ARGV[1]
local ids = redis.call('SMEMBERS', parked)
for _, id in ipairs(ids) do
  redis.call('HSET', 'fm:sub:' .. id, 'state', 'pending', 'reason', '')
  redis.call('XADD', 'fm:verify:jobs', '*', 'id', id)
end
redis.call('DEL', parked)
return #ids
)lua");

// The submission id of a stream entry's fields ("id", value).
std::string EntrySubmission(const redisReply* fields) {
    // Fields arrive as one flat list of name, value, name, value; the i + 1 bound keeps a name
    // without a value from being read past the end.
    for (std::size_t i = 0; i + 1 < fields->elements; i += 2)
        if (ReplyText(fields->element[i]) == "id") return ReplyText(fields->element[i + 1]);
    return "";
}

// These names must match what VerdictName writes, because kRecord hands the same text back. Any
// other name counts as rejected.
Verdict::Kind KindNamed(const std::string& name) {
    if (name == "verified") return Verdict::Kind::Verified;
    if (name == "unverifiable") return Verdict::Kind::Unverifiable;
    return Verdict::Kind::Rejected;
}

}  // namespace

RedisVerifyQueue::RedisVerifyQueue(const StoreAddress& address) : primary_(address) {}

RedisConnection& RedisVerifyQueue::Connection() {
    // The flag goes with the connection, because the primary reached next may not hold the group;
    // making it again is harmless, as BUSYGROUP is swallowed below.
    if (connection_ && connection_->Broken()) connection_.reset(), groupMade_ = false;
    if (!connection_) connection_ = primary_.Connect();
    if (!groupMade_) {
        try {
            connection_->Command({"XGROUP", "CREATE", kStream, kGroup, "0", "MKSTREAM"});
        } catch (const StoreError& e) {
            // The group is made once, by whichever worker comes first.
            if (std::string(e.what()).find("BUSYGROUP") == std::string::npos) throw;
        }
        // Set only once the group is known to exist; after any other error the next call tries
        // again.
        groupMade_ = true;
    }
    return *connection_;
}

std::optional<VerifyJob> RedisVerifyQueue::Take(const std::string& worker, std::int64_t claimAfterMs, std::int64_t waitMs) {
    RedisConnection& redis = Connection();
    // An entry a worker took and never acknowledged within the time-out: that worker is gone.
    RedisReply claimed = redis.Command({"XAUTOCLAIM", kStream, kGroup, worker, std::to_string(claimAfterMs), "0-0", "COUNT", "1"});
    // The reply is a cursor followed by the claimed entries, so element 1 is the list and its
    // first item the one entry asked for.
    if (claimed->type == REDIS_REPLY_ARRAY && claimed->elements >= 2 && claimed->element[1]->elements > 0) {
        const redisReply* entry = claimed->element[1]->element[0];
        // Some Redis servers answer nil for a pending entry that was already deleted; such a one
        // is passed over and the call goes on to read new work.
        if (entry->type == REDIS_REPLY_ARRAY && entry->elements == 2)
            return Load(ReplyText(entry->element[0]), EntrySubmission(entry->element[1]));
    }
    // Blocking stays below the connection's command time-out.
    std::int64_t block = std::clamp<std::int64_t>(waitMs, 1, RedisPrimary::kCommandTimeout.count() / 2);
    // The wait is at least 1 ms because BLOCK 0 would wait forever. The ">" asks for entries not
    // yet delivered to any worker of the group.
    RedisReply read = redis.Command({"XREADGROUP", "GROUP", kGroup, worker, "COUNT", "1", "BLOCK", std::to_string(block),
                                     "STREAMS", kStream, ">"});
    if (ReplyIsNil(read.get()) || read->type != REDIS_REPLY_ARRAY || read->elements == 0) return std::nullopt;
    // One stream was asked for, so element 0 is its pair of name and entries.
    const redisReply* entries = read->element[0]->element[1];
    if (entries->elements == 0) return std::nullopt;
    const redisReply* entry = entries->element[0];
    return Load(ReplyText(entry->element[0]), EntrySubmission(entry->element[1]));
}

std::optional<VerifyJob> RedisVerifyQueue::Load(const std::string& entryId, const std::string& submissionId) {
    RedisConnection& redis = Connection();
    VerifyJob job;
    job.handle = entryId;
    job.submissionId = submissionId;
    std::string key = "fm:sub:" + submissionId;
    // The count is kept in the submission's hash, so it outlives a worker: 1 on the first
    // delivery, 2 when another worker claims the entry. Requeue does not reset it.
    auto replies = redis.Pipeline({{"HMGET", key, "account", "statistic", "version", "value"},
                                   {"HINCRBY", key, "deliveries", "1"},
                                   {"GET", "fm:replay:" + submissionId}});
    const redisReply* h = replies[0].get();
    job.account = ReplyText(h->element[0]);
    job.statistic = ReplyText(h->element[1]);
    job.version = ReplyText(h->element[2]);
    std::string value = ReplyText(h->element[3]);
    // std::stoll throws on empty text, so a submission without a value reads as 0.
    job.value = value.empty() ? 0 : std::stoll(value);
    job.deliveries = static_cast<int>(ReplyInteger(replies[1].get()));
    job.replay = ReplyText(replies[2].get());
    return job;
}

// Only an early look: two workers may both find no owner for the same game. kRecord checks again
// within the script, where one of them wins.
std::optional<std::string> RedisVerifyQueue::GameOwner(const std::string& fingerprint) {
    RedisReply owner = Connection().Command({"HGET", "fm:games", fingerprint});
    if (ReplyIsNil(owner.get())) return std::nullopt;
    return ReplyText(owner.get());
}

// The answer may differ from the verdict passed in: a verified game whose fingerprint belongs to
// another submission comes back as rejected, already_used. A verified value of 400 leaves a stored
// 500 alone unless the submission's overwrite is '1'.
Verdict RedisVerifyQueue::Record(const VerifyJob& job, const Verdict& verdict, std::int64_t nowMs) {
    RedisReply r = Connection().Script(kRecord,
                                       {job.submissionId, VerdictName(verdict.kind), verdict.reason, verdict.fingerprint,
                                        std::to_string(nowMs), job.handle},
                                       primary_.waitReplicas(), RedisPrimary::kWaitMs);
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) throw StoreError("redis: unexpected verdict reply");
    return Verdict{KindNamed(ReplyText(r->element[0])), ReplyText(r->element[1]), verdict.fingerprint};
}

// Answers how many submissions went back. The script empties the parked set as it goes, so an
// immediate second call finds nothing and answers 0.
int RedisVerifyQueue::Requeue(const std::string& version, std::int64_t) {
    Connection();
    return static_cast<int>(ReplyInteger(Connection().Script(kRequeue, {version}, primary_.waitReplicas(), RedisPrimary::kWaitMs).get()));
}

// HMGET answers one slot per field even when the hash does not exist, so both elements are there
// to read.
std::pair<std::string, std::string> RedisVerifyQueue::StateOf(const std::string& submissionId) {
    RedisReply h = Connection().Command({"HMGET", "fm:sub:" + submissionId, "state", "reason"});
    return {ReplyText(h->element[0]), ReplyText(h->element[1])};
}

}  // namespace fm::server
