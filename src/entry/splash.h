// The splash screen of the start-up: the logo and the version on a dark image composed
// once, and a thin progress bar with a short message painted on a copy of it at each
// step. The progress is a fixed fraction per step of the start-up, not a measurement.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include <QPixmap>
#include <QString>

class QSplashScreen;

namespace tvx::entry {

// The messages under the bar, in French; each is also the key of its translation.
inline constexpr std::array<std::string_view, 37> SPLASH_MESSAGES{
    "Réveil des lucioles...",
    "Dépoussiérage du gaffer...",
    "Négociation avec le projecteur récalcitrant...",
    "Recherche de la télécommande perdue...",
    "Câblage anti-spaghetti...",
    "Réassurance du stagiaire...",
    "Comptage des scotchs au sol...",
    "Vérification qu'il reste du café...",
    "Chasse aux boucles Larsen...",
    "Polissage de la boule à facettes...",
    "Négociation avec la prise multiple...",
    "Recomptage des mousquetons...",
    "Réveil du groupe électrogène...",
    "Débogage du brouillard artificiel...",
    "Repérage du bouton GO...",
    "Motivation des enceintes...",
    "Étirage avant le noir salle...",
    "Vérification des piles de la télécommande...",
    "Test du fameux bouton qui grésille...",
    "Réconciliation avec le patch DMX...",
    "Prière pour que le Wi-Fi tienne...",
    "Chasse aux gremlins dans la régie...",
    "Calibrage du café du régisseur...",
    "Repassage du plan de feu...",
    "Réveil en douceur du vidéoprojecteur...",
    "Vérification qu'on n'a pas inversé Gauche/Droite...",
    "Recherche du bon adaptateur HDMI...",
    "Synchronisation avec la lune...",
    "Écoute du silence avant le show...",
    "Dernier tour de blackout...",
    "Envoi d'ondes positives au serveur...",
    "Débriefing avec les machinistes...",
    "Question existentielle : GO ou pas GO...",
    "Réglage fin du bouton panique...",
    "Vérification que personne n'a débranché...",
    "Rituel porte-bonheur avant le lever de rideau...",
    "Chargement du café de secours...",
};

// Four different messages in random order, every entry equally likely, drawn afresh
// at each run. Any thread.
std::array<std::string_view, 4> draw_splash_messages();

// Composes the 400 x 300 base image (background, logo from `assets_dir` when there is
// one, "v" + `version`) and wraps it in a splash window, not shown. GUI thread.
std::pair<std::unique_ptr<QSplashScreen>, QPixmap> _create_splash(const QString& assets_dir, const QString& version);

// Shows one frame: a copy of `base_px` with the bar filled to `fraction` (clamped to
// 0..1) and `message` above it. `base_px` itself is never painted on. GUI thread.
void _splash_progress(QSplashScreen& splash, const QPixmap& base_px, double fraction, const QString& message);

}  // namespace tvx::entry
