#ifndef MOTS_DES_CODES_H
#define MOTS_DES_CODES_H

#include <array>

// Les mots dont sont faits les codes tirés pour une soirée : des mots courants,
// en minuscules et sans accent, tous différents. Aucun n'est le mot d'un code
// d'origine du jeu ni le nom d'un accusé : un code tiré ne ressemble jamais à
// un code public.
inline constexpr std::array mots_des_codes = {
    "abricot", "acajou", "aiguille", "amande", "ananas", "anorak", "ardoise", "argile", "armoire",
    "artichaut", "asperge", "aubergine", "avoine", "badiane", "baguette", "balcon", "baleine",
    "ballon", "bambou", "banane", "banquise", "barque", "bassin", "bateau", "biscuit", "bonbon",
    "bougie", "bouquet", "boussole", "bouton", "brindille", "brioche", "brouette", "buisson",
    "cabane", "cacao", "cactus", "cahier", "calepin", "camomille", "canard", "cannelle", "caramel",
    "carotte", "carrosse", "cartable", "casquette", "castor", "cerfeuil", "chalet", "chameau",
    "champignon", "chandelle", "chapeau", "chardon", "chariot", "chaussette", "chemin", "chocolat",
    "cigale", "citron", "citrouille", "clairon", "clocher", "cocotte", "coffre", "colline",
    "comptoir", "concombre", "coquelicot", "coquille", "corbeille", "cornichon", "coton", "coupole",
    "coussin", "crayon", "croissant", "cuivre", "dauphin", "dentelle", "dindon", "domino", "donjon",
    "dragon", "escargot", "falaise", "fanfare", "farine", "fauteuil", "fenouil", "ficelle", "figue",
    "flamant", "flocon", "fontaine", "fourmi", "fraise", "framboise", "fromage", "fusain",
    "galette", "gazelle", "gingembre", "girafe", "girouette", "glacier", "gondole", "goyave",
    "grelot", "grenade", "grenier", "griotte", "guitare", "hamac", "harpe", "hibou", "hochet",
    "horloge", "houblon", "igloo", "jardin", "jasmin", "jonquille", "kayak", "kermesse", "kiwi",
    "lampadaire", "lampion", "lanterne", "lapin", "laurier", "lavoir", "lilas", "limonade",
    "litchi", "loutre", "luciole", "lutin", "macaron", "mandarine", "mangue", "manteau", "marelle",
    "marmotte", "marron", "melon", "menthe", "mimosa", "miroir", "montagne", "moulin", "muguet",
    "muscade", "myrtille", "narcisse", "navet", "nectar", "noisette", "nougat", "nuage", "oasis",
    "oignon", "orange", "origan", "ortie", "paille", "panda", "papillon", "paprika", "parapluie",
    "pastel", "pelote", "perroquet", "persil", "pervenche", "phare", "piano", "pinceau", "pingouin",
    "pistache", "pivoine", "plume", "poivron", "pomme", "potiron", "poulain", "prairie", "praline",
    "prune", "puzzle", "radis", "raisin", "renard", "rhubarbe", "roseau", "rubis", "ruisseau",
    "sablier", "safran", "salade", "sapin", "sardine", "saule", "sauterelle", "savon", "sirop",
    "sorbet", "soucoupe", "tambour", "tartine", "tilleul", "tomate", "tonneau", "toupie",
    "tournesol", "tricot", "trompette", "tulipe", "turban", "valise", "vanille", "velours",
    "verger", "violette", "voilier", "volcan", "wagon", "yaourt", "zeste"
};

#endif
