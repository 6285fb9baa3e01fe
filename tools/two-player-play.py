#!/usr/bin/env python3
"""Drives two game processes side by side in one display through the control protocol (docs/control.md):
each plays a short endless game with the scripted player until its score reaches a goal, is then struck
by meteorites until a duck drowns (game over), goes home by a touch on the game-over menu and opens the
leaderboard by a touch on home. A screenshot of each board goes to OUT/<n>-leaderboard.png; the final
scores go to OUT/scores.json.
    tools/two-player-play.py BINARY SERVER_URL OUT DATA_1 DATA_2"""
import json
import os
import subprocess
import sys
import time

GOALS = (12, 24)          # scores the players reach before their games are ended
HOME_ON_GAME_OVER = (155, 875)
LEADERBOARD_ON_HOME = (97, 745)


class Game:
    def __init__(self, binary, server, data, seed):
        self.data = data
        self.proc = subprocess.Popen(
            [binary, "--endless", "--autoplay", "--control", "--seed", str(seed), "--data-dir", data,
             "--server", server],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            sys.exit(f"two players: the game of {self.data} ended unexpectedly")
        answer = json.loads(line)
        if not answer.get("ok"):
            sys.exit(f"two players: {command} refused: {answer}")
        return answer

    def step(self, frames):
        return self.cmd(cmd="step", frames=frames)

    def state(self):
        return self.cmd(cmd="state")

    def log_has(self, text):
        with open(os.path.join(self.data, "floatmere.log"), encoding="utf-8", errors="replace") as log:
            return text in log.read()

    def step_until(self, ready, what, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if ready():
                return
            self.step(30)
            time.sleep(0.01)  # answers from the server arrive in real time
        sys.exit(f"two players: {self.data}: no {what} within {seconds} s")

    def settle(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.step(10)
            time.sleep(0.02)

    def tap(self, point):
        for phase in ("began", "ended"):
            self.cmd(cmd="touch", phase=phase, screen=list(point))
            self.step(2)
        self.step(60)

    def play_to_game_over(self, goal):
        self.step_until(lambda: self.state()["isRun"], "game start")
        self.step_until(lambda: self.state()["score"] >= goal, f"score of {goal}", 60)
        # A meteorite on every ready duck until one drowns.
        for _ in range(200):
            state = self.state()
            if not state["isRun"]:
                # The card comes after a beat with the drowned duck in sight, its buttons after its fade.
                self.step_until(lambda: self.log_has("menu faded in: GameOverMenu"), "game-over card")
                return state["score"]
            for body in state["bodies"]:
                if body["kind"] == "Duck" and body["ready"]:
                    self.cmd(cmd="spawn", id="Meteorite", world=body["pos"])
            self.step(60)
        sys.exit(f"two players: {self.data}: the game did not end ({ {k: state[k] for k in state if k != 'bodies'} }, {[b['kind'] + (' ready' if b['ready'] else '') for b in state['bodies']]})")


def main():
    binary, server, out, *datas = sys.argv[1:]
    games = [Game(binary, server, data, seed) for seed, data in zip((3, 5), datas)]
    scores = []
    for game, goal in zip(games, GOALS):
        score = game.play_to_game_over(goal)
        game.step_until(lambda: game.log_has(f"leaderboard submission: {score} accepted"), "accepted submission")
        scores.append(score)
    # Both boards are opened once both scores are in, so each shows the other player.
    for n, game in enumerate(games, 1):
        game.tap(HOME_ON_GAME_OVER)
        game.tap(LEADERBOARD_ON_HOME)
        game.step_until(lambda: game.log_has("InitListComplete"), "leaderboard")
        game.settle(1.5)  # the portraits come from the server in real time
        game.cmd(cmd="screenshot", file=os.path.join(game.data, "board.png"))
        os.replace(os.path.join(game.data, "board.png"), os.path.join(out, f"{n}-leaderboard.png"))
    for game in games:
        game.cmd(cmd="quit")
        game.proc.wait(10)
    with open(os.path.join(out, "scores.json"), "w") as f:
        json.dump(scores, f)


main()
